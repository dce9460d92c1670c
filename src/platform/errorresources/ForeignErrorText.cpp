/*
 * Builds the system-error message line from a library's own failure text rather than from an errno
 * code.
 */
#include "platform/errorresources/ForeignErrorText.h"

#include "exceptions/LineBreak.h"

namespace platform::errorresources {

std::string foreignErrorText(const std::string& text) {
    return "System error message: " + (text.empty() ? std::string("Unknown error.") : text) +
           exceptions::LINE_BREAK;
}

}  // namespace platform::errorresources

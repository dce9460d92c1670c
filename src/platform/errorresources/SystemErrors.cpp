#include "platform/errorresources/SystemErrors.h"

#include <cstring>

#include "exceptions/Assertion.h"
#include "exceptions/LineBreak.h"

namespace platform::errorresources {

namespace {

/// The system's (possibly translated) text for a code it knows, else empty.
std::string systemText(int errorCode) {
    // strerrordesc_np tells known codes from unknown ones; strerror_r then
    // gives the text in the user's language.
    if (strerrordesc_np(errorCode) == nullptr) {
        return {};
    }
    char buffer[256] = {};
    return strerror_r(errorCode, buffer, sizeof buffer);
}

}  // namespace

std::string SystemErrors::map(int errorCode, const ErrorMapper* fallbackErrors) noexcept {
    try {
        std::string result = "System error message: ";
        const std::string text = systemText(errorCode);
        if (!text.empty()) {
            // The system's texts carry no line end here; add the one every
            // caller expects after them.
            return result + text + exceptions::LINE_BREAK;
        }
        std::string fallbackText;
        if (fallbackErrors != nullptr && fallbackErrors->lookup(errorCode, fallbackText)) {
            return result + fallbackText + exceptions::LINE_BREAK;
        }
        return result + "The string representation of the error code [" +
               std::to_string(errorCode) + "] was not found." + exceptions::LINE_BREAK;
    } catch (...) {
        exceptions::assertionFailed("false", __FILE__, __LINE__);
        return "An unexpected exception was caught in static std::string SystemErrors::map(int "
               "errorCode, const ErrorMapper* fallbackErrors = 0) throw()\n";
    }
}

}  // namespace platform::errorresources

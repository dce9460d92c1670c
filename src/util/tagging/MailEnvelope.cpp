/*
 * Zero unless the message starts with "From "; otherwise the length through the first LF, or the
 * whole message when there is none.
 */
#include "util/tagging/MailEnvelope.h"

namespace util::tagging {

namespace {

constexpr std::string_view MBOX_FROM = "From ";

}  // namespace

std::size_t envelopeLength(std::string_view message) {
    if (!message.starts_with(MBOX_FROM)) {
        return 0;
    }
    const std::size_t feed = message.find('\n');
    return feed == std::string_view::npos ? message.size() : feed + 1;
}

}  // namespace util::tagging

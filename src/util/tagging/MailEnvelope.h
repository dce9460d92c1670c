#pragma once

#include <cstddef>
#include <string_view>

namespace util::tagging {

/// The length of the mbox envelope line ("From " and the rest of the line
/// with its line break) that a local delivery puts before a message, or 0
/// when the message starts without one. The line is no header: the message
/// as the mail server sent it starts after it.
std::size_t envelopeLength(std::string_view message);

}  // namespace util::tagging

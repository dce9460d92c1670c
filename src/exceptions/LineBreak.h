#pragma once

namespace exceptions {

/// Line end of system error texts and of the configuration file's lines.
inline constexpr const char* LINE_BREAK = "\r\n";

}  // namespace exceptions

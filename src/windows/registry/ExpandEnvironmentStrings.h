#pragma once

#include <string>

namespace windows::registry {

/// The text with every reference "%NAME%" to a set environment variable
/// replaced by its value. A reference to an unset variable, and a "%" without
/// a closing one, stay as they are; a replaced value is not searched again.
/// Texts of length 0 or 1 are returned unchanged. Never throws on this
/// platform: the expansion is done in our own memory, not in a fixed buffer.
std::string expandEnvironmentStrings(const std::string& text);

}  // namespace windows::registry

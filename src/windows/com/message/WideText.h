#pragma once

#include <string>
#include <string_view>

namespace windows::com::message {

/// UTF-8 to a wide string; invalid sequences become U+FFFD.
std::wstring wideFromUtf8(std::string_view utf8);

/// A wide string to UTF-8; values that are no Unicode scalar become U+FFFD.
std::string utf8FromWide(std::wstring_view wide);

}  // namespace windows::com::message

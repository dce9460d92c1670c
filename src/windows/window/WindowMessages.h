#pragma once

#include <cstdint>

namespace windows::window {

/// A classification request from another process; `lParam` points to a
/// CopyDataStruct that lives for the call only.
inline constexpr std::uint32_t WM_COPYDATA = 74;

/// First message number a window may give a meaning of its own. Numbers below
/// are the system's, and only WM_COPYDATA of those may come from another process.
inline constexpr std::uint32_t WM_USER = 0x0400;

/// First message number of the application's own range (32768).
inline constexpr std::uint32_t WM_APP = 0x8000;

/// First number that registerWindowMessage hands out; the table ends at 0xFFFF.
inline constexpr std::uint32_t FIRST_REGISTERED_MESSAGE = 0xC000;
inline constexpr std::uint32_t LAST_REGISTERED_MESSAGE = 0xFFFF;

}  // namespace windows::window

#pragma once

#include <cstdint>

namespace windows::html {

/// The close box, as a message: the dialog's Cancel command.
inline constexpr std::uint32_t WM_CLOSE = 0x0010;

/// A command; its low word IDOK or IDCANCEL gives the dialog's OK or Cancel command.
inline constexpr std::uint32_t WM_COMMAND = 0x0111;

}  // namespace windows::html

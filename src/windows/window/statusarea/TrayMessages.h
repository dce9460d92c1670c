#pragma once

#include <cstdint>

#include "windows/window/WindowMessages.h"

namespace windows::window::statusarea {

/// The id of the program's one tray icon; a click message carries it as `wParam`.
inline constexpr std::int32_t STATUS_ICON_ID = 5;

/// The message a click on the tray icon sends to its window.
inline constexpr std::uint32_t STATUS_CALLBACK_MESSAGE = WM_APP + 1;

/// The mouse message a click carries as `lParam`: the left button released
/// (the tray's primary activation)...
inline constexpr std::intptr_t MOUSE_LEFT_BUTTON_UP = 514;
/// ...and the right button released (its secondary activation or its menu).
inline constexpr std::intptr_t MOUSE_RIGHT_BUTTON_UP = 517;

/// The registered window message a window gets when a new tray host
/// appears, which knows none of the icons shown before.
inline constexpr const char* TASKBAR_CREATED = "TaskbarCreated";

}  // namespace windows::window::statusarea

#pragma once

#include <cstdint>

namespace windows::window::statusarea {

/// Recognises the tray icon's messages among all of a window's messages.
class TrayMessageDispatcher {
public:
    virtual ~TrayMessageDispatcher();

    /// For every message of the window. The callback message with the icon's
    /// id as `wParam` is the dispatcher's: a released left or right button
    /// (`lParam` MOUSE_LEFT_BUTTON_UP or MOUSE_RIGHT_BUTTON_UP) is a click,
    /// any other mouse message (a press, a double click) does nothing. The
    /// registered TASKBAR_CREATED message is the dispatcher's too. True when
    /// the message was the dispatcher's; false for anything else, which the
    /// window handles itself.
    virtual bool dispatch(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) = 0;
};

}  // namespace windows::window::statusarea

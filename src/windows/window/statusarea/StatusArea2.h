#pragma once

#include "windows/window/WindowHandle.h"
#include "windows/window/statusarea/StatusIcon.h"

namespace windows::window::statusarea {

/// The program's icon in the desktop's tray. A click on it sends its window
/// the callback message with the icon id as `wParam` and the mouse message
/// (MOUSE_LEFT_BUTTON_UP or MOUSE_RIGHT_BUTTON_UP) as `lParam`; a tray host
/// that appears anew sends the window the registered TASKBAR_CREATED
/// message, upon which the window adds the icon again. User-interface
/// thread only.
class StatusArea2 {
public:
    virtual ~StatusArea2();

    /// Gives the icon its window and picture (neither owned); called once.
    /// Asserts "_window == 0" and "_icon == 0" (a second call still
    /// overwrites both), "window != 0" and "icon != 0".
    virtual void setWindowAndIcon(WindowHandle window, const StatusIcon* icon) = 0;

    /// True when the tray host that runs now knows the icon. Never throws.
    /// Asserts "_window != 0" and "_icon != 0".
    virtual bool isShown() = 0;

    /// Shows the icon with its tooltip. Throws StatusAreaException, saying
    /// why, when no tray host runs or it does not take the icon. Asserts
    /// "_window != 0" and "_icon != 0".
    virtual void add() = 0;

    /// Takes the icon away; nothing when it is not shown. Afterwards a new
    /// tray host no longer sends TASKBAR_CREATED. Throws StatusAreaException
    /// when the desktop's message bus refuses. Asserts "_window != 0" and
    /// "_icon != 0".
    virtual void remove() = 0;
};

}  // namespace windows::window::statusarea

#pragma once

#include <cstdint>

#include "windows/window/ShowCommand.h"
#include "windows/window/Window.h"
#include "windows/window/WindowHandle.h"

namespace windows::window {

/// The program's top-level windows by handle, and the messages between them.
/// Every operation runs on the user-interface thread; other threads and
/// processes reach a window through its WindowListener.
class WindowManager {
public:
    virtual ~WindowManager();

    /// Gives `window` (not owned; it must outlive its handle) a handle that is
    /// never 0 and not given to another window while this one has it.
    virtual WindowHandle addWindow(Window& window) = 0;

    /// Forgets the handle; its posted messages not yet dispatched are dropped.
    /// An unknown handle is ignored.
    virtual void removeWindow(WindowHandle handle) = 0;

    /// Calls the window procedure at once and returns its result; 0 when the
    /// handle names no window. What the procedure throws passes to the caller.
    virtual MessageResult sendMessage(WindowHandle handle, std::uint32_t message,
                                      std::uintptr_t wParam, std::intptr_t lParam) = 0;

    /// Queues the message onto the main loop and returns at once; the window
    /// procedure gets it when the loop next runs, also inside a nested modal
    /// loop, in the order messages were posted. False (and nothing queued)
    /// when the handle names no window. What the procedure throws then is
    /// reported, never passed on.
    virtual bool postMessage(WindowHandle handle, std::uint32_t message, std::uintptr_t wParam,
                             std::intptr_t lParam) = 0;

    /// True while the handle names a window.
    virtual bool isWindow(WindowHandle handle) const = 0;

    /// Shows or hides the window; false when the handle names none.
    virtual bool showWindow(WindowHandle handle, ShowCommand command) = 0;

    /// Raises the window and gives it the focus; false when the handle names none.
    virtual bool setForegroundWindow(WindowHandle handle) = 0;
};

}  // namespace windows::window

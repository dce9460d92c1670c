#pragma once

#include <cstdint>

#include "windows/window/ShowCommand.h"

namespace windows::window {

/// The result a window procedure gives for one message; a sender receives it.
using MessageResult = std::intptr_t;

/// A top-level window that messages can be sent or posted to. Every call
/// runs on the user-interface thread, also inside nested modal loops.
class Window {
public:
    virtual ~Window();

    /// Handles one message and returns its result. For `WM_COPYDATA` (74),
    /// `lParam` points to a copy-data block that lives for this call only.
    virtual MessageResult windowProcedure(std::uint32_t message, std::uintptr_t wParam,
                                          std::intptr_t lParam) = 0;

    /// Shows or hides the window.
    virtual void show(ShowCommand command) = 0;

    /// Raises the window above the others and gives it the keyboard focus.
    virtual void bringToForeground() = 0;
};

}  // namespace windows::window

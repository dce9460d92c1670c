/*
 * Sorts a window's messages into tray clicks, a new tray host and everything else, and calls the
 * matching reaction. The callback check comes first, so a callback message for another icon id
 * falls through to the TASKBAR_CREATED comparison and otherwise returns false.
 */
#include "windows/window/statusarea/TrayMessageDispatcherImpl.h"

#include "windows/window/RegisterWindowMessage.h"
#include "windows/window/statusarea/TrayMessages.h"

namespace windows::window::statusarea {

// The registered number is fetched once here, so dispatch compares against a fixed value.
TrayMessageDispatcherImpl::TrayMessageDispatcherImpl(std::int32_t iconId,
                                                     std::uint32_t callbackMessage,
                                                     TrayReactions& reactions)
    : _iconId(iconId),
      _callbackMessage(callbackMessage),
      _taskbarCreated(registerWindowMessage(TASKBAR_CREATED)),
      _reactions(reactions) {}

bool TrayMessageDispatcherImpl::dispatch(std::uint32_t message, std::uintptr_t wParam,
                                         std::intptr_t lParam) {
    if (message == _callbackMessage && wParam == static_cast<std::uintptr_t>(_iconId)) {
        // A press, double click or other mouse message for this icon is still claimed with true,
        // so the window ignores it, but no reaction runs.
        if (lParam == MOUSE_LEFT_BUTTON_UP || lParam == MOUSE_RIGHT_BUTTON_UP) {
            _reactions.onIconClicked();
        }
        return true;
    }
    if (message == _taskbarCreated) {
        _reactions.onTaskbarCreated();
        return true;
    }
    return false;
}

}  // namespace windows::window::statusarea

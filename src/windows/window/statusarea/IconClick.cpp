/*
 * Sends the main window's socket the tray callback message, with the icon id as wParam and
 * MOUSE_LEFT_BUTTON_UP as lParam, just as a left click does.
 */
#include "windows/window/statusarea/IconClick.h"

#include "windows/window/channel/RuntimeFolder.h"
#include "windows/window/statusarea/TrayMessages.h"

namespace windows::window::statusarea {

channel::ClientReply sendIconClick(channel::MessageClient& client, std::int32_t iconId,
                                   std::uint32_t callbackMessage) {
    // A negative iconId is sign-extended, so -1 becomes all ones.
    return client.sendMessage(channel::RuntimeFolder::MAIN_WINDOW, callbackMessage,
                              static_cast<std::uint64_t>(iconId), MOUSE_LEFT_BUTTON_UP);
}

}  // namespace windows::window::statusarea

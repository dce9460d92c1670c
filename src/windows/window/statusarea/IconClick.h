#pragma once

#include <cstdint>

#include "windows/window/channel/ClientReply.h"
#include "windows/window/channel/MessageClient.h"

namespace windows::window::statusarea {

/// Sends the running program's main window what a left click on its tray
/// icon sends: `callbackMessage` with `iconId` and MOUSE_LEFT_BUTTON_UP, upon
/// which it shows itself. This is how a second start brings the first one
/// forward, also where no tray shows its icon. Needs no tray and no bus.
/// The window answers a click at once, also inside a dialog's modal loop,
/// so `client` should wait seconds, not the minutes a classification may take.
channel::ClientReply sendIconClick(channel::MessageClient& client, std::int32_t iconId,
                                   std::uint32_t callbackMessage);

}  // namespace windows::window::statusarea

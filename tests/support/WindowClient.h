#pragma once

#include <cstdint>
#include <string>

#include "windows/window/channel/ClientReply.h"
#include "windows/window/channel/MessageClient.h"

namespace tests::support {

/// What `client` gets for `message` to the window `windowName` while this
/// thread runs the main loop that serves it; Failed when it hangs.
windows::window::channel::ClientReply sendWhilePumping(
    windows::window::channel::MessageClient& client, const std::string& windowName,
    std::uint32_t message, std::uint64_t wParam = 0, std::int64_t lParam = 0);

/// The same for a WM_COPYDATA block.
windows::window::channel::ClientReply sendBlockWhilePumping(
    windows::window::channel::MessageClient& client, const std::string& windowName,
    const std::string& block, std::uint64_t dwData);

}  // namespace tests::support

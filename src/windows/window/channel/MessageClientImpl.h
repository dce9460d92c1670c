#pragma once

#include "windows/window/channel/ClientTimeouts.h"
#include "windows/window/channel/MessageClient.h"
#include "windows/window/channel/WireFormat.h"

namespace windows::window::channel {

/// MessageClient over a fresh Unix domain socket connection per request:
/// connect, send the frame, read the reply, close. Before anything is sent,
/// the folder must be private (RuntimeFolder::checkPrivate) and the peer must
/// run as the same user (SO_PEERCRED). Needs nothing but POSIX.
class MessageClientImpl : public MessageClient {
public:
    explicit MessageClientImpl(ClientTimeouts timeouts = {});

    MessageClientImpl(const MessageClientImpl&) = delete;
    MessageClientImpl& operator=(const MessageClientImpl&) = delete;

    ClientReply sendMessage(const std::string& windowName, std::uint32_t message,
                            std::uint64_t wParam, std::int64_t lParam) override;
    ClientReply sendCopyData(const std::string& windowName, std::uint64_t wParam,
                             std::uint64_t dwData, const void* data, std::uint32_t cbData) override;

private:
    ClientReply exchange(const std::string& windowName, const RequestFrame& request);

    ClientTimeouts _timeouts;
};

}  // namespace windows::window::channel

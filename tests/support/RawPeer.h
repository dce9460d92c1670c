#pragma once

#include <string>

#include "windows/window/channel/SocketDescriptor.h"

namespace tests::support {

/// A client that speaks no protocol: it connects to a socket path and sends
/// exactly the bytes it is given, to see what the other end makes of them.
class RawPeer {
public:
    explicit RawPeer(const std::string& path);

    bool connected() const { return _connected; }

    /// Sends all of `bytes` (small amounts: the call may block).
    void send(const std::string& bytes);

    /// Says that nothing more will come.
    void finishSending();

    /// True once the other end has closed the connection; what it sent
    /// before is in received().
    bool closedByOtherEnd();

    const std::string& received() const { return _received; }

private:
    windows::window::channel::SocketDescriptor _socket;
    bool _connected = false;
    std::string _received;
};

}  // namespace tests::support

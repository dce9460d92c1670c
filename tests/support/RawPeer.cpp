/*
 * Connects a Unix stream socket to a path, writes raw bytes into it and drains replies until the
 * peer closes.
 */
#include "support/RawPeer.h"

#include <sys/socket.h>
#include <sys/un.h>

#include <cerrno>
#include <cstring>

namespace tests::support {

RawPeer::RawPeer(const std::string& path)
    : _socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Copies at most one byte fewer than sun_path holds, so the zeroed last byte always ends the
    // path, cutting an overlong one.
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    _connected =
        ::connect(_socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
}

void RawPeer::send(const std::string& bytes) {
    ::send(_socket.get(), bytes.data(), bytes.size(), MSG_NOSIGNAL);
}

void RawPeer::finishSending() { ::shutdown(_socket.get(), SHUT_WR); }

bool RawPeer::closedByOtherEnd() {
    char buffer[256];
    for (;;) {
        const ssize_t got = ::recv(_socket.get(), buffer, sizeof buffer, MSG_DONTWAIT);
        if (got > 0) {
            _received.append(buffer, static_cast<std::size_t>(got));
        } else {
            // Zero means end of stream; any error except EAGAIN also counts as closed, while
            // EAGAIN means still open with nothing pending.
            return got == 0 || errno != EAGAIN;
        }
    }
}

}  // namespace tests::support

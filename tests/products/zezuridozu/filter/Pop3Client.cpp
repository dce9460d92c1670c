/*
 * A blocking POP3 client for tests that talks over loopback TCP. The constructor opens the socket,
 * sets a 30-second receive timeout and connects. send writes every byte it can. line takes lines
 * from a buffer that recv refills, and multiLine, command and rest are built on line. A closed,
 * dropped or timed-out socket makes line hand back whatever is buffered, which ends multiLine and
 * rest.
 */
#include "Pop3Client.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

namespace tests::filter {

Pop3Client::Pop3Client(std::uint16_t port) {
    _socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // When a read waits longer than 30 seconds, recv fails and line returns instead of hanging.
    const timeval patience{30, 0};
    ::setsockopt(_socket, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    ::connect(_socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
}

Pop3Client::~Pop3Client() { drop(); }

void Pop3Client::send(std::string_view bytes) {
    while (!bytes.empty()) {
        // MSG_NOSIGNAL turns a write to a closed peer into an error rather than SIGPIPE; on any
        // error the rest of the bytes are dropped.
        const ssize_t sent = ::send(_socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent <= 0) {
            return;
        }
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
}

std::string Pop3Client::line() {
    char chunk[65536];
    for (;;) {
        const std::size_t feed = _buffer.find('\n');
        if (feed != std::string::npos) {
            std::string result = _buffer.substr(0, feed + 1);
            _buffer.erase(0, feed + 1);
            return result;
        }
        // After drop the socket is -1, which is handled like end of stream.
        const ssize_t got = _socket < 0 ? 0 : ::recv(_socket, chunk, sizeof chunk, 0);
        // At end of stream or on timeout, a partial line without '\n' is returned and the buffer
        // is emptied, so the next call returns "".
        if (got <= 0) {
            std::string result;
            result.swap(_buffer);
            return result;
        }
        _buffer.append(chunk, static_cast<std::size_t>(got));
    }
}

std::string Pop3Client::multiLine() {
    std::string result;
    for (;;) {
        const std::string next = line();
        result += next;
        // An empty line means the connection ended before the terminator arrived.
        if (next.empty() || next == ".\r\n") {
            return result;
        }
    }
}

std::string Pop3Client::command(std::string_view command) {
    send(std::string(command) + "\r\n");
    return line();
}

std::string Pop3Client::rest() {
    std::string result;
    for (std::string next = line(); !next.empty(); next = line()) {
        result += next;
    }
    return result;
}

// Calling drop twice is harmless, because the socket is set to -1, and the destructor relies on
// that.
void Pop3Client::drop() {
    if (_socket >= 0) {
        ::close(_socket);
        _socket = -1;
    }
}

}  // namespace tests::filter

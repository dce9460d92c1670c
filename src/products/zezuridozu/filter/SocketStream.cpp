/*
 * Reads and writes a borrowed socket with recv and send, retrying on EINTR and turning any other
 * failure into a StreamException carrying errno's text.
 */
#include "products/zezuridozu/filter/SocketStream.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace products::zezuridozu::filter {

namespace {

// Reads errno while building the message, so it is called right after the failing call.
[[noreturn]] void broken(const char* what) {
    throw StreamException(std::string("the mail client's connection broke while ") + what + " (" +
                          std::generic_category().message(errno) + ").");
}

}  // namespace

// Returns after one recv, which may hold fewer than `size` bytes; 0 means the client closed the
// connection.
std::size_t SocketStream::read(char* buffer, std::size_t size) {
    for (;;) {
        const ssize_t got = ::recv(_socket, buffer, size, 0);
        if (got >= 0) {
            return static_cast<std::size_t>(got);
        }
        if (errno != EINTR) {
            broken("reading");
        }
    }
}

void SocketStream::write(std::string_view bytes) {
    while (!bytes.empty()) {
        // MSG_NOSIGNAL makes a closed peer fail with EPIPE instead of raising SIGPIPE.
        const ssize_t sent = ::send(_socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent < 0) {
            if (errno == EINTR) {
                continue;
            }
            broken("writing");
        }
        // A partial send leaves the rest in `bytes` for the next round.
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
}

}  // namespace products::zezuridozu::filter

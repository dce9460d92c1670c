/*
 * Turns one window message into one socket exchange. exchange locates the runtime folder and
 * builds the socket address. It answers NoProgram when the folder is missing and Failed when the
 * folder is not private. It then opens a socket, and connectTo connects under a send timeout,
 * checks that the peer runs as this user and makes the socket non-blocking. sendAll writes the
 * encoded head and the data with poll-bounded waits, and receiveReply reads the fixed-size reply
 * and decodes its status and result. Each system error is mapped to a ReplyKind with a
 * one-sentence detail, so nothing is thrown.
 */
#include "windows/window/channel/MessageClientImpl.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <optional>

#include "windows/window/WindowMessages.h"
#include "windows/window/channel/RuntimeFolder.h"
#include "windows/window/channel/SocketDescriptor.h"

namespace windows::window::channel {

namespace {

using Clock = std::chrono::steady_clock;

// A reply for every outcome but Answered: result 0 and a detail sentence.
ClientReply ended(ReplyKind kind, std::string detail) { return {kind, 0, std::move(detail)}; }

/// Waits until `descriptor` is ready for `events`; false when the deadline
/// passes first, or when waiting is impossible (which must end the request
/// as surely as the deadline).
bool waitFor(int descriptor, short events, Clock::time_point deadline) {
    for (;;) {
        // Rounded up, so a deadline 0.4 ms away waits 1 ms instead of polling with 0. A passed
        // deadline clamps to 0, and poll returns at once.
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        pollfd entry{descriptor, events, 0};
        const int ready = ::poll(&entry, 1, static_cast<int>(std::max<std::int64_t>(left, 0)));
        // EINTR recomputes the time left and polls again. 0 means the deadline passed. A positive
        // count may also mean an error or a hang-up, which the caller's next call then reports.
        if (ready >= 0 || errno != EINTR) {
            return ready > 0;
        }
    }
}

/// Connects a blocking socket; a listener whose queue is full is waited for
/// as long as SO_SNDTIMEO allows, which Linux honours for Unix sockets. The
/// reply that ends the request, or nothing when it is connected.
std::optional<ClientReply> connectTo(const SocketDescriptor& socket, const sockaddr_un& address,
                                     std::chrono::milliseconds timeout) {
    // Zero would mean no limit at all.
    const auto microseconds =
        std::max(std::chrono::duration_cast<std::chrono::microseconds>(timeout),
                 std::chrono::microseconds(1));
    // The timeval is split into seconds and microseconds: 1500 ms gives {1, 500000}, and 0 ms
    // becomes 1 µs, which is {0, 1}.
    const timeval limit{static_cast<time_t>(microseconds.count() / 1000000),
                        static_cast<suseconds_t>(microseconds.count() % 1000000)};
    ::setsockopt(socket.get(), SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    const std::string path = address.sun_path;
    if (::connect(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        const int error = errno;
        // ENOENT means there is no socket file. ECONNREFUSED means a file that nobody accepts on.
        // Either way, no program is there to answer.
        if (error == ENOENT || error == ECONNREFUSED) {
            return ended(ReplyKind::NoProgram, "No window listens at " + path + ".");
        }
        // With SO_SNDTIMEO set, a full listen queue that stays full for the whole timeout ends the
        // connect with EAGAIN.
        if (error == EAGAIN || error == EINPROGRESS) {
            return ended(ReplyKind::TimedOut, "The window at " + path + " accepts no connection.");
        }
        return ended(ReplyKind::Failed,
                     "Could not connect to " + path + ": " + std::strerror(error) + ".");
    }
    // The user of the listening process is checked before any byte is sent, so a request never
    // goes to another user's listener.
    ucred peer{};
    socklen_t size = sizeof peer;
    if (::getsockopt(socket.get(), SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 ||
        peer.uid != ::geteuid()) {
        return ended(ReplyKind::Failed, "The socket " + path + " is not held by this user.");
    }
    // From here on, sends and receives never block; the deadlines handled by waitFor bound them
    // instead of the socket timeout.
    if (::fcntl(socket.get(), F_SETFL, ::fcntl(socket.get(), F_GETFL) | O_NONBLOCK) != 0) {
        return ended(ReplyKind::Failed,
                     std::string("Could not use the socket: ") + std::strerror(errno) + ".");
    }
    return std::nullopt;
}

/// The reply that ends the request, or nothing when all was sent.
std::optional<ClientReply> sendAll(int socket, const std::string& head, const char* data,
                                   std::size_t size, Clock::time_point deadline) {
    // The head goes first, then the data. The data piece is empty when the request carries none,
    // and a null pointer is then never read.
    std::array<iovec, 2> pieces{iovec{const_cast<char*>(head.data()), head.size()},
                                iovec{const_cast<char*>(data), size}};
    // first is the index of the first piece not yet fully sent.
    std::size_t first = 0;
    while (first < pieces.size()) {
        msghdr message{};
        message.msg_iov = pieces.data() + first;
        message.msg_iovlen = pieces.size() - first;
        // MSG_NOSIGNAL makes a closed peer give EPIPE instead of SIGPIPE, which keeps the
        // interface's promise.
        const ssize_t sent = ::sendmsg(socket, &message, MSG_NOSIGNAL);
        if (sent < 0) {
            const int error = errno;
            if (error == EINTR) {
                continue;
            }
            // One deadline covers the whole send, not each call; EAGAIN waits for the socket to
            // become writable until then.
            if (error == EAGAIN && waitFor(socket, POLLOUT, deadline)) {
                continue;
            }
            if (error == EAGAIN) {
                return ended(ReplyKind::TimedOut, "The window did not take the request in time.");
            }
            // The listener drops a connection whose frame it refuses, so a closed peer here means
            // refusal rather than a broken channel.
            if (error == EPIPE || error == ECONNRESET) {
                return ended(ReplyKind::NoVerdict, "The window refused the request.");
            }
            return ended(ReplyKind::Failed,
                         std::string("Could not send the request: ") + std::strerror(error) + ".");
        }
        // The sent bytes are consumed across the pieces. With a 10-byte head and 100 data bytes,
        // sent = 60 empties the head (first becomes 1) and moves the data 50 bytes on, leaving 50.
        // A piece of length 0 is stepped over, so a request without data ends once the head is
        // out.
        for (auto left = static_cast<std::size_t>(sent); first < pieces.size();) {
            const std::size_t taken = std::min(left, pieces[first].iov_len);
            pieces[first].iov_base = static_cast<char*>(pieces[first].iov_base) + taken;
            pieces[first].iov_len -= taken;
            left -= taken;
            if (pieces[first].iov_len != 0) {
                break;
            }
            ++first;
        }
    }
    return std::nullopt;
}

ClientReply receiveReply(int socket, Clock::time_point deadline) {
    // The reply is exactly REPLY_BYTES: a 4-byte status, then an 8-byte result. Partial reads keep
    // filling until it is full.
    std::array<char, REPLY_BYTES> reply{};
    std::size_t filled = 0;
    while (filled < reply.size()) {
        const ssize_t got = ::recv(socket, reply.data() + filled, reply.size() - filled, 0);
        if (got > 0) {
            filled += static_cast<std::size_t>(got);
            continue;
        }
        // End of stream is treated as error 0, so a peer that closes early falls through to
        // NoVerdict.
        const int error = got == 0 ? 0 : errno;
        if (error == EINTR || (error == EAGAIN && waitFor(socket, POLLIN, deadline))) {
            continue;
        }
        if (error == EAGAIN) {
            return ended(ReplyKind::TimedOut, "The window did not answer in time.");
        }
        if (error == 0 || error == ECONNRESET) {
            return ended(ReplyKind::NoVerdict,
                         "The window closed the connection without an answer.");
        }
        return ended(ReplyKind::Failed,
                     std::string("Could not read the answer: ") + std::strerror(error) + ".");
    }
    // Any status but Answered, whatever its value, gives NoVerdict, and the result bytes are
    // ignored.
    if (readLittleEndian(reply.data(), 4) != static_cast<std::uint32_t>(ReplyStatus::Answered)) {
        return ended(ReplyKind::NoVerdict, "The window could not handle the request.");
    }
    // The 8 result bytes are taken as signed: eight 0xFF bytes give -1.
    return {
        ReplyKind::Answered, static_cast<std::int64_t>(readLittleEndian(reply.data() + 4, 8)), {}};
}

}  // namespace

MessageClientImpl::MessageClientImpl(ClientTimeouts timeouts) : _timeouts(timeouts) {}

ClientReply MessageClientImpl::sendMessage(const std::string& windowName, std::uint32_t message,
                                           std::uint64_t wParam, std::int64_t lParam) {
    RequestFrame request;
    request.message = message;
    request.wParam = wParam;
    request.lParam = lParam;
    return exchange(windowName, request);
}

ClientReply MessageClientImpl::sendCopyData(const std::string& windowName, std::uint64_t wParam,
                                            std::uint64_t dwData, const void* data,
                                            std::uint32_t cbData) {
    // An oversized block is refused before the folder is looked at or a socket is opened.
    if (cbData > MAX_COPY_DATA_BYTES) {
        return ended(ReplyKind::NoVerdict, "The block of " + std::to_string(cbData) +
                                               " bytes is larger than a window takes.");
    }
    RequestFrame request;
    request.message = WM_COPYDATA;
    request.wParam = wParam;
    request.dwData = dwData;
    // Null data sends no bytes: a cbData of 10 with null data goes out as 0, so the frame's length
    // agrees with what is sent.
    request.cbData = data != nullptr ? cbData : 0;
    request.data = static_cast<const char*>(data);
    return exchange(windowName, request);
}

ClientReply MessageClientImpl::exchange(const std::string& windowName,
                                        const RequestFrame& request) {
    const RuntimeFolder::Location location = RuntimeFolder::locate();
    sockaddr_un address{};
    // False when the name cannot form a socket address in this folder; nothing is opened then.
    if (!RuntimeFolder::socketAddress(location.folder, windowName, address)) {
        return ended(ReplyKind::Failed,
                     "\"" + windowName + "\" names no socket in " + location.folder + ".");
    }
    // Only a missing folder means no program. Any other access failure is left to checkPrivate.
    if (::access(location.folder.c_str(), F_OK) != 0 && errno == ENOENT) {
        return ended(ReplyKind::NoProgram, "No program runs: " + location.folder + " is missing.");
    }
    // Checked before connecting, so no byte goes to a socket in a folder that is not private to
    // this user.
    if (std::string problem = RuntimeFolder::checkPrivate(location.folder); !problem.empty()) {
        return ended(ReplyKind::Failed, problem);
    }
    // SOCK_CLOEXEC keeps child processes started by other threads from inheriting the connection.
    const SocketDescriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (socket.get() < 0) {
        return ended(ReplyKind::Failed,
                     std::string("Could not open a socket: ") + std::strerror(errno) + ".");
    }
    if (std::optional<ClientReply> failed = connectTo(socket, address, _timeouts.transfer)) {
        return *failed;
    }
    // The send deadline starts after connecting, and the reply deadline starts only once the whole
    // request has gone out.
    if (std::optional<ClientReply> failed =
            sendAll(socket.get(), encodeRequestHead(request), request.data, request.cbData,
                    Clock::now() + _timeouts.transfer)) {
        return *failed;
    }
    return receiveReply(socket.get(), Clock::now() + _timeouts.reply);
}

}  // namespace windows::window::channel

/*
 * Serves one accepted socket connection. start attaches a GLib descriptor source that calls
 * onReady when bytes arrive or when the idle deadline passes. receive feeds non-blocking reads
 * into the frame parser until the frame is complete, is refused, or the peer closes. A complete
 * frame goes to the window procedure, and its result is encoded and sent once. end then stops the
 * source and calls the ended callback at most once; abandon clears that callback first, so a
 * listener that lets go is not called back.
 */
#include "windows/window/ListenerConnection.h"

#include <glib-unix.h>
#include <sys/socket.h>

#include <cerrno>

#include "windows/window/CopyDataStruct.h"
#include "windows/window/WindowMessages.h"

namespace windows::window {

ListenerConnection::ListenerConnection(int descriptor, Window& window,
                                       ExceptionReporter& exceptionReporter,
                                       CatchAllReporter& catchAllReporter,
                                       std::chrono::milliseconds idleTimeout,
                                       std::function<void(ListenerConnection&)> ended)
    : _socket(descriptor),
      _window(window),
      _exceptionReporter(exceptionReporter),
      _catchAllReporter(catchAllReporter),
      _idleTimeout(idleTimeout),
      _ended(std::move(ended)) {}

ListenerConnection::~ListenerConnection() { stopWatching(); }

// The ready time is set before attaching, so the first wake for silence comes one idle timeout
// after start.
void ListenerConnection::start() {
    _source = g_unix_fd_source_new(_socket.get(), G_IO_IN);
    g_source_set_callback(_source, G_SOURCE_FUNC(&ListenerConnection::onReady), this, nullptr);
    pushIdleDeadline();
    g_source_attach(_source, nullptr);
}

// With _ended cleared, a later end(), also the one after an answer in progress, finds no callback
// to call.
void ListenerConnection::abandon() {
    _ended = nullptr;
    stopWatching();
}

gboolean ListenerConnection::onReady(gint /*descriptor*/, GIOCondition condition,
                                     gpointer connection) {
    // Held for the whole call: the window procedure may run a modal loop in
    // which the listener lets go of this connection.
    const std::shared_ptr<ListenerConnection> self =
        static_cast<ListenerConnection*>(connection)->shared_from_this();
    self->receive(condition);
    return G_SOURCE_CONTINUE;
}

void ListenerConnection::receive(GIOCondition condition) {
    if (condition == 0) {
        end();  // silent for the whole idle timeout
        return;
    }
    bool progress = false;
    // Each recv fills only the parser's free space, so a frame that arrives in pieces is put
    // together over several wakes, keeping the parser's state in between.
    while (_parser.state() == channel::FrameState::Incomplete) {
        const std::span<char> space = _parser.freeSpace();
        const ssize_t got = ::recv(_socket.get(), space.data(), space.size(), 0);
        if (got > 0) {
            _parser.advance(static_cast<std::size_t>(got));
            progress = true;
        } else if (got < 0 && errno == EAGAIN) {
            // Nothing more to read for now; the source wakes again for the next bytes or at the
            // deadline.
            break;
        } else if (got == 0 || errno != EINTR) {
            end();  // cut off, empty, or the peer failed
            return;
        }
    }
    switch (_parser.state()) {
        case channel::FrameState::Incomplete:
            // Only a wake that delivered bytes moves the deadline. With 10000 ms, bytes at 0 s and
            // 6 s and none after, the connection ends at 16 s.
            if (progress) {
                pushIdleDeadline();
            }
            break;
        case channel::FrameState::Refused:
            end();
            break;
        case channel::FrameState::Complete:
            answer();
            break;
    }
}

void ListenerConnection::answer() {
    // Reading stops before the procedure runs, so a nested modal loop cannot wake this source
    // again and re-enter receive for the same socket.
    stopWatching();
    const std::optional<MessageResult> result = dispatch(_parser.request());
    // A procedure that threw yields NoVerdict with value 0; otherwise the reply is Answered with
    // the procedure's result.
    const std::string reply = channel::encodeReply(
        result ? channel::ReplyStatus::Answered : channel::ReplyStatus::NoVerdict,
        result.value_or(0));
    // Twelve bytes fit an empty send buffer. A peer that went away while the
    // procedure ran makes this fail, which is all that is left to notice.
    ::send(_socket.get(), reply.data(), reply.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    // One request per connection: it ends after the reply whatever send returned.
    end();
}

std::optional<MessageResult> ListenerConnection::dispatch(const channel::RequestFrame& request) {
    try {
        // The lParam from the wire is no pointer in this process, so a local copy-data block
        // points at the frame's bytes and its address is passed instead.
        if (request.message == WM_COPYDATA) {
            // Lives for the call only, as the procedure's contract says.
            const CopyDataStruct copyData{static_cast<std::uintptr_t>(request.dwData),
                                          request.cbData, request.data};
            return _window.windowProcedure(WM_COPYDATA, static_cast<std::uintptr_t>(request.wParam),
                                           reinterpret_cast<std::intptr_t>(&copyData));
        }
        return _window.windowProcedure(request.message, static_cast<std::uintptr_t>(request.wParam),
                                       static_cast<std::intptr_t>(request.lParam));
    } catch (const exceptions::Exception& exception) {
        // Failures are reported here rather than let out into the main loop, so one bad request
        // affects only its own connection, whose client then gets NoVerdict.
        _exceptionReporter.reportException(exception, {REPORTING_METHOD, REPORTING_FILE, __LINE__});
    } catch (...) {
        _catchAllReporter.reportCatchAll({REPORTING_METHOD, REPORTING_FILE, __LINE__});
    }
    return std::nullopt;
}

// GLib ready times are in microseconds: a 10000 ms timeout puts the deadline at now + 10,000,000.
void ListenerConnection::pushIdleDeadline() {
    // The socket's source also wakes at this time, with no condition set.
    g_source_set_ready_time(_source, g_get_monotonic_time() + _idleTimeout.count() * 1000);
}

void ListenerConnection::stopWatching() {
    // The null check makes repeated calls, from end, answer, abandon and the destructor, do
    // nothing after the first.
    if (_source != nullptr) {
        g_source_destroy(_source);
        g_source_unref(_source);
        _source = nullptr;
    }
}

void ListenerConnection::end() {
    stopWatching();
    if (_ended) {
        // The callback is moved out and the member cleared before the call, so any later end()
        // finds none. The local copy keeps the callback itself alive even if calling it drops the
        // listener's pointer to this connection.
        const std::function<void(ListenerConnection&)> ended = std::move(_ended);
        _ended = nullptr;
        ended(*this);
    }
}

}  // namespace windows::window

#pragma once

#include <glib.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "windows/window/CatchAllReporter.h"
#include "windows/window/ExceptionReporter.h"
#include "windows/window/Window.h"
#include "windows/window/channel/RequestFrameParserImpl.h"
#include "windows/window/channel/SocketDescriptor.h"

namespace windows::window {

/// One accepted connection of a WindowListener: its own main-loop source
/// reads the frame as it arrives, the window procedure answers it, the reply
/// goes back and the connection ends. Held by shared pointer: while the
/// procedure runs (perhaps a modal loop) the connection keeps itself alive,
/// so the listener may go away meanwhile.
class ListenerConnection : public std::enable_shared_from_this<ListenerConnection> {
public:
    /// Method and source file that reports of a failed request name.
    static constexpr const char* REPORTING_METHOD = "ListenerConnection::answer";
    static constexpr const char* REPORTING_FILE = "windows/window/ListenerConnection";

    /// Takes ownership of the connected `descriptor` (non-blocking). The
    /// window and the reporters are not owned. `ended` is called once, when
    /// the connection is done, unless abandon() came first.
    ListenerConnection(int descriptor, Window& window, ExceptionReporter& exceptionReporter,
                       CatchAllReporter& catchAllReporter, std::chrono::milliseconds idleTimeout,
                       std::function<void(ListenerConnection&)> ended);
    ~ListenerConnection();

    ListenerConnection(const ListenerConnection&) = delete;
    ListenerConnection& operator=(const ListenerConnection&) = delete;

    /// Starts watching the socket on the default main context.
    void start();

    /// Stops reading and forgets `ended`; a request already inside the window
    /// procedure still gets its reply.
    void abandon();

private:
    static gboolean onReady(gint descriptor, GIOCondition condition, gpointer connection);
    void receive(GIOCondition condition);
    void answer();
    std::optional<MessageResult> dispatch(const channel::RequestFrame& request);
    /// The idle timeout starts again from now.
    void pushIdleDeadline();
    void stopWatching();
    void end();

    channel::SocketDescriptor _socket;
    Window& _window;
    ExceptionReporter& _exceptionReporter;
    CatchAllReporter& _catchAllReporter;
    std::chrono::milliseconds _idleTimeout;
    std::function<void(ListenerConnection&)> _ended;
    channel::RequestFrameParserImpl _parser;
    GSource* _source = nullptr;  // owned reference; null once the socket is no longer read
};

}  // namespace windows::window

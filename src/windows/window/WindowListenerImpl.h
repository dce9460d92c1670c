#pragma once

#include <glib.h>
#include <sys/types.h>
#include <sys/un.h>

#include <memory>
#include <unordered_map>

#include "windows/window/CatchAllReporter.h"
#include "windows/window/ExceptionReporter.h"
#include "windows/window/ListenerConnection.h"
#include "windows/window/Window.h"
#include "windows/window/WindowListener.h"
#include "windows/window/channel/SocketDescriptor.h"

namespace windows::window {

/// WindowListener on the default GLib main context: the listening socket has
/// its own source, which only accepts; every connection gets a source of its
/// own, so a request whose procedure runs a modal loop holds back no other.
/// The window and the reporters are not owned.
class WindowListenerImpl : public WindowListener {
public:
    /// How long accepting rests when a connection cannot be taken (the
    /// process has no descriptor left): the waiting connection would wake
    /// the listener again at once, and the user-interface thread would spin.
    static constexpr std::chrono::milliseconds ACCEPT_PAUSE{100};

    /// Prepares the RuntimeFolder (saying once on standard error when it is
    /// the fallback folder), then listens at `windowName` in it. A socket
    /// left there by a program that ended is replaced.
    ///
    /// Throws WindowSocketException when the folder is not private to this
    /// user or cannot be made, when the name cannot name a socket there, when
    /// another program listens under the name, or when the socket cannot be
    /// made.
    WindowListenerImpl(Window& window, const std::string& windowName,
                       ExceptionReporter& exceptionReporter, CatchAllReporter& catchAllReporter,
                       std::chrono::milliseconds idleTimeout = DEFAULT_IDLE_TIMEOUT);
    /// Stops listening, drops the connections (a request inside the window
    /// procedure still gets its reply) and removes the socket file unless
    /// another program has put its own there meanwhile.
    ~WindowListenerImpl() override;

    WindowListenerImpl(const WindowListenerImpl&) = delete;
    WindowListenerImpl& operator=(const WindowListenerImpl&) = delete;

    const std::string& socketPath() const override;

private:
    static gboolean onConnection(gint descriptor, GIOCondition condition, gpointer listener);
    static gboolean onPauseOver(gpointer listener);
    void acceptAll();
    /// Makes `source` (owned from now) the listener's one source, in place
    /// of the one before.
    void replaceSource(GSource* source, GSourceFunc callback);

    Window& _window;
    ExceptionReporter& _exceptionReporter;
    CatchAllReporter& _catchAllReporter;
    std::chrono::milliseconds _idleTimeout;
    sockaddr_un _address;
    std::string _path;
    channel::SocketDescriptor _socket;
    dev_t _device = 0;  // of the socket file this listener made
    ino_t _inode = 0;
    GSource* _source = nullptr;  // owned reference: the socket's watch, or the pause
    std::unordered_map<ListenerConnection*, std::shared_ptr<ListenerConnection>> _connections;
};

}  // namespace windows::window

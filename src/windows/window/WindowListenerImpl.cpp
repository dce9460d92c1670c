/*
 * Opens a listening Unix socket for one window in the runtime folder and turns each accepted
 * connection from the same user into a ListenerConnection, kept in _connections until it ends.
 * Construction prepares the folder and address, binds (taking over a socket file nobody listens
 * on), listens, notes the file's device and inode, and attaches a GLib source that runs acceptAll.
 * On accept failures other than running dry, the source is swapped for a timer that restores it
 * after ACCEPT_PAUSE. The destructor detaches the source, abandons the connections and removes the
 * socket file only if it is still the one bound here.
 */
#include "windows/window/WindowListenerImpl.h"

#include <glib-unix.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <iostream>

#include "platform/errorresources/SystemErrors.h"
#include "windows/window/WindowSocketException.h"
#include "windows/window/channel/RuntimeFolder.h"

namespace windows::window {

namespace {

using channel::RuntimeFolder;

[[noreturn]] void throwListenFailure(const std::string& windowName, const std::string& reason) {
    throw WindowSocketException("The window \"" + windowName +
                                "\" cannot receive messages from other programs.\n" + reason);
}

[[noreturn]] void throwSystemFailure(const std::string& windowName, const std::string& path,
                                     int error) {
    // The reason is the socket path followed by the system's text for the error code.
    throwListenFailure(
        windowName, "Socket: " + path + "\n" + platform::errorresources::SystemErrors::map(error));
}

/// The fallback is worth one line per run: the user may wonder where the
/// sockets went, and a mail client must find the same folder.
void announceFallback(const std::string& folder) {
    static bool announced = false;
    if (!announced) {
        announced = true;
        std::cerr << "XDG_RUNTIME_DIR is not set; the program's windows listen in the private "
                     "folder "
                  << folder << " instead.\n";
    }
}

sockaddr_un prepareAddress(const std::string& windowName) {
    // The folder is prepared before the address is built. A folder problem, or a name that does
    // not fit the address, throws WindowSocketException with the reason.
    const RuntimeFolder::Location location = RuntimeFolder::locate();
    if (std::string problem = RuntimeFolder::prepare(location); !problem.empty()) {
        throwListenFailure(windowName, problem + "\n");
    }
    if (location.fallback) {
        announceFallback(location.folder);
    }
    sockaddr_un address{};
    if (!RuntimeFolder::socketAddress(location.folder, windowName, address)) {
        throwListenFailure(windowName, "The name cannot name a socket in " + location.folder +
                                           ": it is no file name, or the path is too long.\n");
    }
    return address;
}

int bindTo(int descriptor, const sockaddr_un& address) {
    // Returns the error code rather than a flag, so the caller can test for EADDRINUSE and still
    // report bind's code after later calls have changed errno.
    return ::bind(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0
               ? 0
               : errno;
}

/// True when a program accepts connections at `address`; a socket file that
/// nobody listens on is what a program that ended leaves behind.
bool someoneListens(const sockaddr_un& address) {
    const channel::SocketDescriptor probe(
        ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    // The probe is non-blocking, so connect does not wait on a listener that is slow to accept.
    // Any failure other than refused or missing file counts as a listener, which leaves its file
    // in place.
    if (::connect(probe.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
        return true;
    }
    // A full queue (EAGAIN) means a listener too.
    return errno != ECONNREFUSED && errno != ENOENT;
}

int listenAt(const std::string& windowName, const sockaddr_un& address) {
    const std::string path = address.sun_path;
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (descriptor < 0) {
        throwSystemFailure(windowName, path, errno);
    }
    channel::SocketDescriptor socket(descriptor);
    int error = bindTo(descriptor, address);
    // Only EADDRINUSE is retried: when nobody listens, the leftover file is unlinked and bind is
    // tried once more, and a second failure is reported with its code.
    if (error == EADDRINUSE) {
        if (someoneListens(address)) {
            throwListenFailure(windowName,
                               "Another program already receives its messages at " + path + ".\n");
        }
        ::unlink(path.c_str());
        error = bindTo(descriptor, address);
    }
    if (error != 0 || ::listen(descriptor, SOMAXCONN) != 0) {
        // Reports bind's code when bind failed, otherwise listen's errno.
        throwSystemFailure(windowName, path, error != 0 ? error : errno);
    }
    // Until release, a throw closes the descriptor through SocketDescriptor; after it, the caller
    // owns it.
    return socket.release();
}

}  // namespace

WindowListenerImpl::WindowListenerImpl(Window& window, const std::string& windowName,
                                       ExceptionReporter& exceptionReporter,
                                       CatchAllReporter& catchAllReporter,
                                       std::chrono::milliseconds idleTimeout)
    : _window(window),
      _exceptionReporter(exceptionReporter),
      _catchAllReporter(catchAllReporter),
      _idleTimeout(idleTimeout),
      _address(prepareAddress(windowName)),
      _path(_address.sun_path),
      _socket(listenAt(windowName, _address)) {
    struct stat status {};
    // Device and inode identify the file bound here. The destructor compares them so it does not
    // remove a file that a later start bound after unlinking this one.
    if (::stat(_path.c_str(), &status) == 0) {
        _device = status.st_dev;
        _inode = status.st_ino;
    }
    replaceSource(g_unix_fd_source_new(_socket.get(), G_IO_IN),
                  G_SOURCE_FUNC(&WindowListenerImpl::onConnection));
}

WindowListenerImpl::~WindowListenerImpl() {
    // The accept source goes first, so no connection is accepted while the others are being
    // abandoned.
    g_source_destroy(_source);
    g_source_unref(_source);
    for (const auto& [key, connection] : _connections) {
        // abandon clears each connection's ended callback, so none erases itself from _connections
        // while this loop walks it.
        connection->abandon();
    }
    // Drops the listener's pointers; a connection still inside the window procedure is kept alive
    // by onReady's own pointer and still replies.
    _connections.clear();
    struct stat status {};
    if (::stat(_path.c_str(), &status) == 0 && status.st_dev == _device &&
        status.st_ino == _inode) {
        ::unlink(_path.c_str());
    }
}

const std::string& WindowListenerImpl::socketPath() const { return _path; }

gboolean WindowListenerImpl::onConnection(gint /*descriptor*/, GIOCondition /*condition*/,
                                          gpointer listener) {
    static_cast<WindowListenerImpl*>(listener)->acceptAll();
    return G_SOURCE_CONTINUE;
}

gboolean WindowListenerImpl::onPauseOver(gpointer listener) {
    auto* self = static_cast<WindowListenerImpl*>(listener);
    // The descriptor source is put back, so connections that stayed queued are taken on its next
    // wake; the timer is destroyed by replaceSource and also returns REMOVE.
    self->replaceSource(g_unix_fd_source_new(self->_socket.get(), G_IO_IN),
                        G_SOURCE_FUNC(&WindowListenerImpl::onConnection));
    return G_SOURCE_REMOVE;
}

void WindowListenerImpl::replaceSource(GSource* source, GSourceFunc callback) {
    // At most one source is attached at a time: the old one is destroyed before the new one is
    // attached, so the socket and the pause timer are never watched together.
    if (_source != nullptr) {
        g_source_destroy(_source);
        g_source_unref(_source);
    }
    _source = source;
    g_source_set_callback(_source, callback, this, nullptr);
    g_source_attach(_source, nullptr);
}

void WindowListenerImpl::acceptAll() {
    // One wake may find several queued connections, so accepting goes on until the queue reports
    // EAGAIN.
    for (;;) {
        const int descriptor =
            ::accept4(_socket.get(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (descriptor < 0) {
            // These errors concern only the one attempt, so the next connection is tried.
            if (errno == EINTR || errno == ECONNABORTED) {
                continue;
            }
            if (errno != EAGAIN) {
                // Out of descriptors or memory: the connection stays queued
                // and is taken after the pause.
                replaceSource(g_timeout_source_new(static_cast<guint>(ACCEPT_PAUSE.count())),
                              &WindowListenerImpl::onPauseOver);
            }
            return;
        }
        ucred peer{};
        socklen_t size = sizeof peer;
        // SO_PEERCRED gives the connecting process's user id; a query that fails closes the
        // connection as well.
        if (::getsockopt(descriptor, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 ||
            peer.uid != ::geteuid()) {
            ::close(descriptor);  // another user has no business with our windows
            continue;
        }
        // The map holds the connection between wakes. Its callback erases the entry by address
        // when it ends, after which only a running onReady may still hold it.
        auto connection = std::make_shared<ListenerConnection>(
            descriptor, _window, _exceptionReporter, _catchAllReporter, _idleTimeout,
            [this](ListenerConnection& ended) { _connections.erase(&ended); });
        _connections.emplace(connection.get(), connection);
        connection->start();
    }
}

}  // namespace windows::window

#pragma once

#include <list>
#include <memory>
#include <mutex>
#include <thread>

#include "products/zezuridozu/filter/Pop3Session.h"
#include "products/zezuridozu/filter/ProcessGuard.h"
#include "products/zezuridozu/filter/ProxyServer.h"
#include "windows/window/channel/SocketDescriptor.h"

namespace products::zezuridozu::filter {

/// ProxyServer over POSIX sockets and std::thread. A client is filtered when
/// the ProcessGuard protects the process at its end of the connection;
/// everyone else's mail passes untouched.
class ProxyServerImpl : public ProxyServer {
public:
    /// Listens on 127.0.0.1 at `settings.port` (0: a free port) and starts
    /// accepting. Throws StreamException when it cannot listen there.
    ProxyServerImpl(SessionServices services, ProcessGuard& guard);
    /// Stops first.
    ~ProxyServerImpl() override;

    ProxyServerImpl(const ProxyServerImpl&) = delete;
    ProxyServerImpl& operator=(const ProxyServerImpl&) = delete;

    std::uint16_t port() const override { return _port; }
    void stop() override;

private:
    /// One client's connection and thread.
    struct Session : SessionGate {
        Session(ProxyServerImpl& server, int socket) : server(server), socket(socket) {}
        bool enterCommand() override;
        void leaveCommand() override;

        ProxyServerImpl& server;
        int socket;         // owned; -1 once closed; guarded by server._mutex
        bool busy = false;  // guarded by server._mutex: inside a command
        std::thread thread;
    };

    void acceptClients();
    void serve(Session& session);
    /// Joins the threads of sessions that have ended. Accepting thread only.
    void forgetEnded();

    SessionServices _services;
    ProcessGuard& _guard;  // borrowed
    std::uint16_t _port = 0;
    windows::window::channel::SocketDescriptor _listener;
    windows::window::channel::SocketDescriptor _wake;  // an eventfd that ends the accepting
    std::mutex _mutex;
    bool _stopping = false;                       // guarded by _mutex
    std::list<std::unique_ptr<Session>> _sessions;  // changed by the accepting thread, then by stop
    std::thread _acceptor;
};

}  // namespace products::zezuridozu::filter

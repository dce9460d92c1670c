/*
 * Runs the POP3 proxy: a loopback listener, one accepting thread and one thread per client, each
 * running a Pop3Session that filters only when the guard protects every program or the peer's
 * process. The accepting thread polls the listener and an eventfd, and adds each new Session to
 * _sessions. Before each accept it joins and drops the sessions whose serve has closed their
 * socket. stop sets _stopping, wakes and joins the acceptor, shuts down idle sessions and joins
 * the rest. A session busy in a command is shut down by its own leaveCommand once the reply is
 * out.
 */
#include "products/zezuridozu/filter/ProxyServerImpl.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "products/zezuridozu/filter/ProcessFacts.h"
#include "products/zezuridozu/filter/SocketStream.h"

namespace products::zezuridozu::filter {

namespace {

/// Connections the system queues before the proxy accepts them.
constexpr int BACKLOG = 64;

// Reads errno when it throws, so it must be called straight after the failing call, before
// anything else can change errno.
[[noreturn]] void cannotListen(std::uint16_t port) {
    throw StreamException("the POP3 proxy cannot listen on 127.0.0.1 port " +
                          std::to_string(port) + " (" +
                          std::generic_category().message(errno) + ").");
}

// Returns the listening descriptor, which the caller then owns, and writes the port actually bound
// to `bound`; with port 0 the system picks a free port, and getsockname reads it back.
int listenOnLoopback(std::uint16_t port, std::uint16_t& bound) {
    // Kept in a SocketDescriptor until release at the end hands the descriptor out.
    windows::window::channel::SocketDescriptor listener(
        ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (listener.get() < 0) {
        cannotListen(port);
    }
    // SO_REUSEADDR lets a restarted proxy bind the same port while old connections linger in
    // TIME_WAIT; its failure is ignored.
    const int yes = 1;
    ::setsockopt(listener.get(), SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    socklen_t length = sizeof address;
    // Each call runs only if the one before succeeded; getsockname overwrites `address` with the
    // bound address.
    if (::bind(listener.get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener.get(), BACKLOG) != 0 ||
        ::getsockname(listener.get(), reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        cannotListen(port);
    }
    bound = ntohs(address.sin_port);
    return listener.release();
}

}  // namespace

// _port is declared before _listener, so it is initialised first and listenOnLoopback's write to
// it survives; _wake comes after, so an eventfd failure reports the bound port.
ProxyServerImpl::ProxyServerImpl(SessionServices services, ProcessGuard& guard)
    : _services(services),
      _guard(guard),
      _listener(listenOnLoopback(services.settings.port, _port)),
      _wake(::eventfd(0, EFD_CLOEXEC)) {
    if (_wake.get() < 0) {
        cannotListen(_port);
    }
    // Started last, once every member the thread reads is ready; a throw above leaves _acceptor
    // unjoinable.
    _acceptor = std::thread([this] { acceptClients(); });
}

ProxyServerImpl::~ProxyServerImpl() { stop(); }

void ProxyServerImpl::stop() {
    {
        const std::lock_guard lock(_mutex);
        // Set under _mutex, so any enterCommand from now on returns false.
        _stopping = true;
    }
    // On a second call the acceptor is already joined and _sessions is empty, so nothing more
    // happens.
    if (_acceptor.joinable()) {
        // Adding 1 to the eventfd counter makes it readable, which wakes the poll in
        // acceptClients.
        const std::uint64_t wake = 1;
        [[maybe_unused]] const ssize_t written = ::write(_wake.get(), &wake, sizeof wake);
        _acceptor.join();
    }
    {
        const std::lock_guard lock(_mutex);
        // Only idle sessions are shut down here; their blocked read ends. Busy ones are shut down
        // in leaveCommand after their reply, and sockets of -1 were already closed by serve.
        for (const std::unique_ptr<Session>& session : _sessions) {
            if (!session->busy && session->socket >= 0) {
                ::shutdown(session->socket, SHUT_RDWR);
            }
        }
    }
    // Walked without _mutex because the acceptor, the only other writer, is joined; holding it
    // would block serve and leaveCommand, which take it.
    for (const std::unique_ptr<Session>& session : _sessions) {
        if (session->thread.joinable()) {
            session->thread.join();
        }
    }
    _sessions.clear();
}

void ProxyServerImpl::acceptClients() {
    pollfd waits[2] = {{_listener.get(), POLLIN, 0}, {_wake.get(), POLLIN, 0}};
    for (;;) {
        // A wait of -1 has no timeout; EINTR just loops.
        if (::poll(waits, 2, -1) < 0 && errno != EINTR) {
            _services.log.say("the POP3 proxy stops accepting: " +
                              std::generic_category().message(errno));
            return;
        }
        // The wake is checked first, so a stop wins over waiting clients.
        if (waits[1].revents != 0) {
            return;
        }
        // Ended sessions are joined only when poll returns, so they linger until the next client.
        forgetEnded();
        if (waits[0].revents == 0) {
            continue;
        }
        const int client = ::accept4(_listener.get(), nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) {
            continue;  // the client gave up meanwhile, or descriptors ran out for now
        }
        // TCP_NODELAY sends the short POP3 replies at once.
        const int yes = 1;
        ::setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
        // A client that stops reading must not keep a reply, and so the
        // proxy's stop, waiting forever.
        const timeval patience{static_cast<time_t>(_services.settings.serverTimeout.count()), 0};
        ::setsockopt(client, SOL_SOCKET, SO_SNDTIMEO, &patience, sizeof patience);
        // A std::list of unique_ptr never moves the Session, so the thread may hold the reference.
        // forgetEnded runs only on this thread, so `thread` is set before anything joins it.
        auto& session = *_sessions.emplace_back(std::make_unique<Session>(*this, client));
        session.thread = std::thread([this, &session] { serve(session); });
    }
}

void ProxyServerImpl::serve(Session& session) {
    // When every program is protected, the peer lookup is skipped; a peer that cannot be found is
    // not filtered.
    bool filtering = _guard.protectsEveryProgram();
    if (!filtering) {
        const std::optional<pid_t> peer = loopbackPeer(session.socket);
        filtering = peer && _guard.protects(*peer);
    }
    SocketStream client(session.socket);
    Pop3Session(client, filtering, _services, session).run();
    // Closing and marking -1 under _mutex keeps stop and leaveCommand from shutting down a
    // descriptor number that may already be reused.
    const std::lock_guard lock(_mutex);
    ::close(session.socket);
    session.socket = -1;
}

// Moves ended sessions out under _mutex, then joins them outside it so their threads and other
// sessions are not blocked.
void ProxyServerImpl::forgetEnded() {
    std::list<std::unique_ptr<Session>> ended;
    {
        const std::lock_guard lock(_mutex);
        for (auto it = _sessions.begin(); it != _sessions.end();) {
            // Taken before splice, which moves `it` into `ended`, so the walk stays on _sessions.
            const auto next = std::next(it);
            if ((*it)->socket < 0) {
                ended.splice(ended.end(), _sessions, it);
            }
            it = next;
        }
    }
    for (const std::unique_ptr<Session>& session : ended) {
        session->thread.join();
    }
}

// Once stopping, it returns false and leaves busy false, so the session ends without running the
// command.
bool ProxyServerImpl::Session::enterCommand() {
    const std::lock_guard lock(server._mutex);
    busy = !server._stopping;
    return busy;
}

// If stop's shutdown loop passed this session while it was busy, this shutdown ends it; otherwise
// stop's loop finds it idle and shuts it down.
void ProxyServerImpl::Session::leaveCommand() {
    const std::lock_guard lock(server._mutex);
    busy = false;
    if (server._stopping) {
        ::shutdown(socket, SHUT_RDWR);
    }
}

}  // namespace products::zezuridozu::filter

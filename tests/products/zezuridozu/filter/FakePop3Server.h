#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tests::filter {

/// A POP3 server on 127.0.0.1 with a fixed mailbox, a thread per client. It
/// knows USER, PASS, AUTH (one challenge, any answer), CAPA (offering STLS), STAT, LIST, UIDL, RETR, TOP,
/// DELE, NOOP and QUIT, dot-stuffs what it sends, and keeps every command
/// line it got. A `script` other than Normal makes it misbehave.
class FakePop3Server {
public:
    enum class Script {
        Normal,
        CloseInsideRetr,  ///< RETR sends the status and half the message, then closes
        NotPop3,          ///< greets with 100 KB without a line feed
    };

    static constexpr const char* GREETING = "+OK fake POP3 ready <1.2@fake>\r\n";

    explicit FakePop3Server(std::vector<std::string> messages, Script script = Script::Normal);
    ~FakePop3Server();

    FakePop3Server(const FakePop3Server&) = delete;
    FakePop3Server& operator=(const FakePop3Server&) = delete;

    std::uint16_t port() const { return _port; }

    /// Every command line received so far, line ends removed.
    std::vector<std::string> commands();

    /// `message` as a multi-line reply body carries it, terminator included.
    static std::string stuffed(const std::string& message);

private:
    void acceptClients();
    void serve(int client);

    std::vector<std::string> _messages;
    Script _script;
    int _listener = -1;
    std::uint16_t _port = 0;
    std::mutex _mutex;
    std::vector<std::string> _commands;  // guarded by _mutex
    std::vector<int> _clients;           // guarded by _mutex
    std::vector<std::thread> _threads;   // guarded by _mutex
    std::thread _acceptor;
};

}  // namespace tests::filter

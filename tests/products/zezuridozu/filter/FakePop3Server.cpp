/*
 * Runs a scripted POP3 server on the loopback interface for tests. A background thread accepts
 * clients and starts one thread per client, which reads lines, records each one as a command and
 * answers from a fixed list of messages. The Script chooses whether it behaves: NotPop3 sends junk
 * instead of a greeting, and CloseInsideRetr cuts a RETR reply in half and closes. _mutex guards
 * the clients, threads and commands that the acceptor, the client threads and the test share. The
 * destructor stops the acceptor, wakes every client thread and joins them before closing the
 * sockets.
 */
#include "FakePop3Server.h"

#include "MailPeers.h"

#include <sys/socket.h>
#include <unistd.h>

#include <sstream>
#include <utility>

namespace tests::filter {

namespace {

// Clients that may wait at once for the server to take them.
constexpr int LISTEN_BACKLOG = 64;

// send may take only part of the bytes, so this loops. It returns quietly on error or on a closed
// peer, and MSG_NOSIGNAL keeps a closed peer from raising SIGPIPE.
void sendAll(int socket, const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = ::send(socket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) {
            return;
        }
        sent += static_cast<std::size_t>(n);
    }
}

}  // namespace

FakePop3Server::FakePop3Server(std::vector<std::string> messages, Script script)
    : _messages(std::move(messages)), _script(script) {
    _listener = listenOnLoopback(_port, LISTEN_BACKLOG);
    // Started after the listener exists, since the thread accepts on it at once.
    _acceptor = std::thread([this] { acceptClients(); });
}

FakePop3Server::~FakePop3Server() {
    ::shutdown(_listener, SHUT_RDWR);
    _acceptor.join();
    ::close(_listener);
    std::vector<std::thread> threads;
    {
        const std::lock_guard lock(_mutex);
        for (const int client : _clients) {
            ::shutdown(client, SHUT_RDWR);
        }
        // The threads are joined outside the lock, because serve takes _mutex to record commands,
        // and joining while holding it could block forever.
        threads.swap(_threads);
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    // Closed only after every client thread has ended, so none of them uses a closed socket.
    for (const int client : _clients) {
        ::close(client);
    }
}

std::vector<std::string> FakePop3Server::commands() {
    const std::lock_guard lock(_mutex);
    return _commands;
}

// Doubles the dot at the start of each line and adds the terminating ".\r\n". For example,
// ".x\r\n" becomes "..x\r\n.\r\n", and an empty message gives just ".\r\n".
std::string FakePop3Server::stuffed(const std::string& message) {
    std::string result;
    for (std::size_t start = 0; start < message.size();) {
        // When no line feed is left, the min makes end the message size, so the last line is taken
        // whole.
        const std::size_t end = std::min(message.find('\n', start), message.size() - 1) + 1;
        if (message[start] == '.') {
            result += '.';
        }
        result.append(message, start, end - start);
        start = end;
    }
    return result + ".\r\n";
}

void FakePop3Server::acceptClients() {
    for (;;) {
        const int client = ::accept4(_listener, nullptr, nullptr, SOCK_CLOEXEC);
        // Fails once the destructor shuts the listener down, which ends the loop.
        if (client < 0) {
            return;
        }
        const std::lock_guard lock(_mutex);
        _clients.push_back(client);
        _threads.emplace_back([this, client] { serve(client); });
    }
}

void FakePop3Server::serve(int client) {
    if (_script == Script::NotPop3) {
        sendAll(client, std::string(100 * 1024, 'x'));
    } else {
        sendAll(client, GREETING);
    }
    std::string buffer;
    char chunk[4096];
    bool saslAnswer = false;  // the next line answers an AUTH challenge
    for (;;) {
        // Bytes are kept until a whole line arrives. The line feed and any CR before it are
        // removed.
        const std::size_t feed = buffer.find('\n');
        if (feed == std::string::npos) {
            const ssize_t got = ::recv(client, chunk, sizeof chunk, 0);
            if (got <= 0) {
                break;
            }
            buffer.append(chunk, static_cast<std::size_t>(got));
            continue;
        }
        std::string line = buffer.substr(0, feed);
        buffer.erase(0, feed + 1);
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        {
            const std::lock_guard lock(_mutex);
            _commands.push_back(line);
        }
        // After AUTH, the next line is taken as the answer to the challenge and accepted whatever
        // it says.
        if (std::exchange(saslAnswer, false)) {
            sendAll(client, "+OK authenticated\r\n");
            continue;
        }
        std::istringstream words(line);
        std::string verb;
        std::size_t number = 0;
        std::size_t lines = 0;
        // Missing numbers stay 0, so known is false. For example, "RETR 2" with three messages
        // picks _messages[1].
        words >> verb >> number >> lines;
        const bool known = number >= 1 && number <= _messages.size();
        const std::string message = known ? _messages[number - 1] : std::string();
        std::string reply;
        if (verb == "AUTH") {
            reply = "+ \r\n";
            saslAnswer = true;
        } else if (verb == "USER" || verb == "PASS" || verb == "NOOP" || verb == "DELE") {
            reply = "+OK\r\n";
        } else if (verb == "CAPA") {
            reply = "+OK\r\nTOP\r\nUIDL\r\nSTLS\r\nUSER\r\n.\r\n";
        } else if (verb == "STAT") {
            reply = "+OK " + std::to_string(_messages.size()) + " 0\r\n";
        } else if ((verb == "LIST" || verb == "UIDL") && known) {
            reply = "+OK " + std::to_string(number) + " " +
                    (verb == "LIST" ? std::to_string(message.size()) : "uid" + std::to_string(number)) +
                    "\r\n";
        } else if (verb == "LIST" || verb == "UIDL") {
            reply = "+OK\r\n";
            for (std::size_t i = 1; i <= _messages.size(); ++i) {
                reply += std::to_string(i) + (verb == "LIST"
                                                  ? " " + std::to_string(_messages[i - 1].size())
                                                  : " uid" + std::to_string(i)) +
                         "\r\n";
            }
            reply += ".\r\n";
        } else if (verb == "RETR" && known) {
            // The octet count is the unstuffed size.
            reply = "+OK " + std::to_string(message.size()) + " octets\r\n";
            if (_script == Script::CloseInsideRetr) {
                // Half the message goes out with no terminator, and the break closes the
                // connection.
                sendAll(client, reply + message.substr(0, message.size() / 2));
                break;
            }
            reply += stuffed(message);
        } else if (verb == "TOP" && known) {
            // The reply covers the header through the blank line plus `lines` further lines. For
            // "A: 1\r\n\r\none\r\ntwo\r\n" with 1 line, end goes from 8 to 13. Without a blank
            // line the whole message is sent.
            const std::size_t header = message.find("\r\n\r\n");
            std::size_t end = header == std::string::npos ? message.size() : header + 4;
            for (std::size_t i = 0; i < lines && end < message.size(); ++i) {
                end = std::min(message.find('\n', end), message.size() - 1) + 1;
            }
            reply = "+OK\r\n" + stuffed(message.substr(0, end));
        } else if (verb == "QUIT") {
            sendAll(client, "+OK bye\r\n");
            break;
        } else {
            // RETR and TOP with an unknown number also end up here.
            reply = "-ERR unknown command\r\n";
        }
        sendAll(client, reply);
    }
    ::shutdown(client, SHUT_RDWR);
}

}  // namespace tests::filter

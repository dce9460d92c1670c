// The POP3 proxy between a fake mail server and a raw client, with the
// program's side played by a window of this test that answers fixed verdicts.

#include <sys/socket.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <future>
#include <mutex>
#include <optional>
#include <thread>

#include "FakePop3Server.h"
#include "Pop3Client.h"
#include "fakes/RecordingExceptionReporter.h"
#include "fakes/RecordingWindow.h"
#include "products/zezuridozu/filter/GioUpstreamConnector.h"
#include "products/zezuridozu/filter/ProcessFacts.h"
#include "products/zezuridozu/filter/ProcessGuardImpl.h"
#include "products/zezuridozu/filter/ProxyServerImpl.h"
#include "products/zezuridozu/filter/WindowVerdictSource.h"
#include "support/MainLoop.h"
#include "support/PrivateRuntimeFolder.h"
#include "util/tagging/SpamTaggerImpl.h"
#include "windows/window/WindowListenerImpl.h"
#include "windows/window/WindowMessages.h"
#include "windows/window/channel/ClassificationRequest.h"
#include "windows/window/channel/MessageClientImpl.h"
#include "windows/window/channel/RuntimeFolder.h"

namespace {

using namespace std::chrono_literals;
using namespace products::zezuridozu::filter;
using tests::filter::FakePop3Server;
using tests::filter::Pop3Client;

constexpr int SPAM = 2;
constexpr int NOT_SPAM = 1;

/// Lines starting with dots, a lone dot, and CR LF throughout.
const std::string DOTTED =
    "Subject: offer\r\nFrom: a@example.org\r\n\r\n.hidden\r\n..two\r\n.\r\nend\r\n";
const std::string PLAIN = "From: b@example.org\r\nSubject: hello\r\n\r\nJust a note.\r\n";
const std::string LONG_LINE =
    "Subject: long\r\n\r\n" + std::string(1 << 20, 'y') + "\r\n.last\r\n";

std::string tagged(const std::string& message) {
    const util::tagging::SpamTaggerImpl tagger;
    return util::tagging::applyInsertions(message, tagger.spamMarks(message));
}

/// What the client should get for a message after the status line.
std::string served(const std::string& message) { return FakePop3Server::stuffed(message); }

class RecordingLog : public ProxyLog {
public:
    void say(std::string_view line) override {
        const std::lock_guard lock(_mutex);
        _lines.emplace_back(line);
    }
    std::size_t countContaining(std::string_view part) {
        const std::lock_guard lock(_mutex);
        std::size_t count = 0;
        for (const std::string& line : _lines) {
            count += line.find(part) != std::string::npos ? 1 : 0;
        }
        return count;
    }

private:
    std::mutex _mutex;
    std::vector<std::string> _lines;
};

class Pop3ProxyTest : public testing::Test {
protected:
    void listen() {
        listener.emplace(window, windows::window::channel::RuntimeFolder::MAIN_WINDOW, reporter,
                         reporter);
    }

    /// The proxy in front of `upstream`, filtering every program.
    void start(FakePop3Server& upstream, std::chrono::milliseconds verdictTimeout = 20s) {
        settings.port = 0;
        settings.servers = {{"fake", "127.0.0.1", upstream.port(), Security::Plain}};
        settings.defaultServer = "fake";
        if (!guarded) {
            guard.setPrograms("*?");
        }
        client.emplace(windows::window::channel::ClientTimeouts{5s, verdictTimeout});
        verdicts.emplace(*client, log);
        proxy.emplace(SessionServices{settings, connector, *verdicts, tagger, log}, guard);
    }

    /// Runs `work` (the mail client's part) while this thread serves the window.
    template <class Result>
    Result whileServing(std::function<Result()> work) {
        return tests::support::whilePumping<Result>(std::move(work), 60s).value();
    }

    /// Logs in and gives the reply to `command` after its status line.
    std::string fetch(const std::string& command) {
        return whileServing<std::string>([&] {
            Pop3Client mail(proxy->port());
            mail.line();
            mail.command("USER u");
            mail.command("PASS p");
            mail.command(command);
            std::string body = mail.multiLine();
            mail.command("QUIT");
            return body;
        });
    }

    std::size_t asked() const {
        std::size_t count = 0;
        for (const auto& received : window.received) {
            count += received.message == windows::window::WM_COPYDATA ? 1 : 0;
        }
        return count;
    }

    tests::support::PrivateRuntimeFolder runtime;
    tests::fakes::RecordingWindow window;
    tests::fakes::RecordingExceptionReporter reporter;
    std::optional<windows::window::WindowListenerImpl> listener;
    RecordingLog log;
    ProcessGuardImpl guard;
    bool guarded = false;
    util::tagging::SpamTaggerImpl tagger;
    GioUpstreamConnector connector{10s};
    FilterSettings settings;
    std::optional<windows::window::channel::MessageClientImpl> client;
    std::optional<WindowVerdictSource> verdicts;
    std::optional<ProxyServerImpl> proxy;
};

TEST_F(Pop3ProxyTest, WholeMessagesComeBackTaggedExactlyWhenSpam) {
    FakePop3Server upstream({DOTTED, PLAIN, LONG_LINE});
    listen();
    start(upstream);
    const struct {
        const char* name;
        int verdict;
        std::string command;
        std::string expected;
        const std::string* asked;  // the message the window must get; nullptr: not asked
    } rows[] = {
        {"RETR, spam, dots", SPAM, "RETR 1", served(tagged(DOTTED)), &DOTTED},
        {"RETR, not spam, dots", NOT_SPAM, "RETR 1", served(DOTTED), &DOTTED},
        {"RETR, spam, no dots", SPAM, "RETR 2", served(tagged(PLAIN)), &PLAIN},
        {"TOP of the whole message, spam", SPAM, "TOP 1 99999999", served(tagged(DOTTED)), &DOTTED},
        {"TOP of the header only is no message", SPAM, "TOP 1 0",
         served(DOTTED.substr(0, DOTTED.find("\r\n\r\n") + 4)), nullptr},
        {"a line of 1 MB, spam", SPAM, "RETR 3", served(tagged(LONG_LINE)), &LONG_LINE},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        window.received.clear();
        window.result = row.verdict;
        EXPECT_EQ(fetch(row.command), row.expected);
        if (row.asked == nullptr) {
            EXPECT_EQ(asked(), 0u);
        } else {
            ASSERT_EQ(asked(), 1u);
            EXPECT_EQ(window.received.back().dwData, 0u);
            EXPECT_EQ(window.received.back().data,
                      windows::window::channel::classificationBlock(*row.asked));
        }
    }
}

TEST_F(Pop3ProxyTest, EverythingElsePassesAsTheServerSentIt) {
    FakePop3Server upstream({DOTTED, PLAIN});
    listen();
    start(upstream);
    window.result = SPAM;
    using Replies = std::vector<std::pair<std::string, std::string>>;
    const Replies got = whileServing<Replies>([&] {
        Pop3Client mail(proxy->port());
        const auto listing = [&](const char* command) {
            std::string reply = mail.command(command);
            return reply + mail.multiLine();
        };
        Replies replies{{"greeting", mail.line()}};
        replies.emplace_back("CAPA", listing("CAPA"));
        for (const char* command : {"STLS", "USER u", "PASS p", "STAT"}) {
            replies.emplace_back(command, mail.command(command));
        }
        replies.emplace_back("LIST", listing("LIST"));
        replies.emplace_back("UIDL", listing("UIDL"));
        for (const char* command : {"LIST 2", "UIDL 1", "DELE 1", "NOOP", "XYZZY \x01\x7f", "QUIT"}) {
            replies.emplace_back(command, mail.command(command));
        }
        replies.emplace_back("after QUIT", mail.rest());
        return replies;
    });
    const Replies expected = {
        {"greeting", FakePop3Server::GREETING},
        {"CAPA", "+OK\r\nTOP\r\nUIDL\r\nUSER\r\n.\r\n"},
        {"STLS", "-ERR STLS is not offered on this connection\r\n"},
        {"USER u", "+OK\r\n"},
        {"PASS p", "+OK\r\n"},
        {"STAT", "+OK 2 0\r\n"},
        {"LIST", "+OK\r\n1 " + std::to_string(DOTTED.size()) + "\r\n2 " +
                     std::to_string(PLAIN.size()) + "\r\n.\r\n"},
        {"UIDL", "+OK\r\n1 uid1\r\n2 uid2\r\n.\r\n"},
        {"LIST 2", "+OK 2 " + std::to_string(PLAIN.size()) + "\r\n"},
        {"UIDL 1", "+OK 1 uid1\r\n"},
        {"DELE 1", "+OK\r\n"},
        {"NOOP", "+OK\r\n"},
        {"XYZZY \x01\x7f", "-ERR unknown command\r\n"},
        {"QUIT", "+OK bye\r\n"},
        {"after QUIT", ""},
    };
    EXPECT_EQ(got, expected);
    EXPECT_EQ(asked(), 0u);
    for (const std::string& command : upstream.commands()) {
        EXPECT_NE(command, "STLS") << "STLS is answered by the proxy";
    }
}

}  // namespace

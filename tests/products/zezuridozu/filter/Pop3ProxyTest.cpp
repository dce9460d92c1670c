// The POP3 proxy between a fake mail server and a raw client, with the
// program's side played by a window of this test that answers fixed verdicts.

#include <sys/socket.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <future>
#include <mutex>
#include <optional>
#include <thread>

#include "FakePop3Server.h"
#include "Pop3Client.h"
#include "RecordingLog.h"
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
using tests::filter::RecordingLog;

// These are the verdict values the window returns; window.result or window.reaction chooses one
// per case.
constexpr int SPAM = 2;
constexpr int NOT_SPAM = 1;

/// Lines starting with dots, a lone dot, and CR LF throughout.
const std::string DOTTED =
    "Subject: offer\r\nFrom: a@example.org\r\n\r\n.hidden\r\n..two\r\n.\r\nend\r\n";
const std::string PLAIN = "From: b@example.org\r\nSubject: hello\r\n\r\nJust a note.\r\n";
// A single line of 1 << 20 bytes is longer than one 65536-byte read, so the proxy must carry a
// line across many reads; the ".last" line also needs dot-stuffing.
const std::string LONG_LINE =
    "Subject: long\r\n\r\n" + std::string(1 << 20, 'y') + "\r\n.last\r\n";

// This is the spam form of a message: the tagger's marks inserted into it.
std::string tagged(const std::string& message) {
    const util::tagging::SpamTaggerImpl tagger;
    return util::tagging::applyInsertions(message, tagger.spamMarks(message));
}

/// What the client should get for a message after the status line.
std::string served(const std::string& message) { return FakePop3Server::stuffed(message); }

class Pop3ProxyTest : public testing::Test {
protected:
    // Without this registration no window receives classification requests, which is the "no
    // program" case below.
    void listen() {
        listener.emplace(window, windows::window::channel::RuntimeFolder::MAIN_WINDOW, reporter,
                         reporter);
    }

    /// The proxy in front of `upstream`, filtering what `processes` protects
    /// (every program unless given), saying what goes wrong in `to` (`log`
    /// unless given).
    void start(FakePop3Server& upstream, std::chrono::milliseconds verdictTimeout = 20s,
               ProcessGuard* processes = nullptr, ProxyLog* to = nullptr) {
        // The old proxy is destroyed first because it refers to the verdict source and client that
        // are replaced below.
        proxy.reset();
        // Port 0 lets the system pick a free port, which proxy->port() then reports.
        settings.port = 0;
        settings.servers = {{"fake", "127.0.0.1", upstream.port(), Security::Plain}};
        settings.defaultServer = "fake";
        // "*?" lists every program, so by default all mail is filtered.
        guard.setPrograms("*?");
        ProxyLog& said = to != nullptr ? *to : log;
        // The second timeout limits how long a verdict is awaited; the no-verdict test sets it to
        // 500ms.
        client.emplace(windows::window::channel::ClientTimeouts{5s, verdictTimeout});
        verdicts.emplace(*client, said);
        proxy.emplace(SessionServices{settings, connector, *verdicts, tagger, said},
                      processes != nullptr ? *processes : guard);
    }

    /// Runs `work` (the mail client's part) while this thread serves the window.
    template <class Result>
    Result whileServing(std::function<Result()> work) {
        // value() throws if the work has not finished within 60 seconds, which fails the test.
        return tests::support::whilePumping<Result>(std::move(work), 60s).value();
    }

    /// Logs in and gives the reply to `command` after its status line.
    std::string fetch(const std::string& command) {
        // The greeting and the status lines of USER, PASS and the command are read and discarded;
        // only the multi-line body after the command is returned.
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

    // Only WM_COPYDATA messages are classification requests, so other window traffic is not
    // counted.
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
    util::tagging::SpamTaggerImpl tagger;
    GioUpstreamConnector connector{10s};
    FilterSettings settings;
    std::optional<windows::window::channel::MessageClientImpl> client;
    std::optional<WindowVerdictSource> verdicts;
    std::optional<ProxyServerImpl> proxy;
};

// All three messages are fetched in each row from the same proxy, and the verdict is switched per
// row.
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
            // The request must carry dwData 0 and the unstuffed message as a classification block.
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
    // The verdict is set to SPAM so that any message wrongly classified here would come back
    // changed.
    window.result = SPAM;
    using Replies = std::vector<std::pair<std::string, std::string>>;
    const Replies got = whileServing<Replies>([&] {
        Pop3Client mail(proxy->port());
        // For a listing command, the status line is read first and then the lines up to ".\r\n".
        const auto listing = [&](const char* command) {
            std::string reply = mail.command(command);
            return reply + mail.multiLine();
        };
        Replies replies{{"greeting", mail.line()}};
        replies.emplace_back("CAPA", listing("CAPA"));
        // The line after "AUTH PLAIN" answers the server's "+ " continuation and passes through
        // unread by the proxy.
        for (const char* command : {"STLS", "AUTH PLAIN", "AHUAcA==", "STAT"}) {
            replies.emplace_back(command, mail.command(command));
        }
        replies.emplace_back("LIST", listing("LIST"));
        replies.emplace_back("UIDL", listing("UIDL"));
        for (const char* command : {"LIST 2", "UIDL 1", "DELE 1", "NOOP", "XYZZY \x01\x7f", "QUIT"}) {
            replies.emplace_back(command, mail.command(command));
        }
        // An empty rest shows the proxy closed the connection after QUIT.
        replies.emplace_back("after QUIT", mail.rest());
        return replies;
    });
    const Replies expected = {
        {"greeting", FakePop3Server::GREETING},
        {"CAPA", "+OK\r\nTOP\r\nUIDL\r\nUSER\r\n.\r\n"},
        {"STLS", "-ERR STLS is not offered on this connection\r\n"},
        {"AUTH PLAIN", "+ \r\n"},
        {"AHUAcA==", "+OK authenticated\r\n"},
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
    // STLS must never reach the upstream server.
    for (const std::string& command : upstream.commands()) {
        EXPECT_NE(command, "STLS") << "STLS is answered by the proxy";
    }
}

}  // namespace

namespace {

// Each row gives no verdict in a different way: no window, a window slower than the 500ms timeout,
// or an unknown value. Two fetches but one log line shows the problem is reported once per proxy,
// not once per message.
TEST_F(Pop3ProxyTest, WithoutAVerdictMailPassesUntaggedAndTheLogSaysSoOnce) {
    const struct {
        const char* name;
        bool program;
        std::function<windows::window::MessageResult(std::uint32_t, std::uintptr_t, std::intptr_t)>
            answer;
    } rows[] = {
        {"no program", false, nullptr},
        {"answer after the time set", true,
         [](std::uint32_t, std::uintptr_t, std::intptr_t) {
             std::this_thread::sleep_for(1500ms);
             return SPAM;
         }},
        {"an answer other than 2 or 1", true,
         [](std::uint32_t, std::uintptr_t, std::intptr_t) { return 7; }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        FakePop3Server upstream({DOTTED});
        // Each row starts with no listener; only rows with a program register one.
        listener.reset();
        if (row.program) {
            listen();
        }
        window.reaction = row.answer;
        RecordingLog fresh;
        // The 500ms timeout is shorter than the 1500ms the slow window sleeps, so that verdict
        // arrives too late.
        start(upstream, 500ms, nullptr, &fresh);
        EXPECT_EQ(fetch("RETR 1"), served(DOTTED));
        EXPECT_EQ(fetch("RETR 1"), served(DOTTED));
        EXPECT_EQ(fresh.countContaining("no verdict"), 1u);
        // The proxy refers to this row's log and server, which go out of scope at the end of the
        // iteration, so it is destroyed first.
        proxy.reset();
    }
}

TEST_F(Pop3ProxyTest, AServerThatBreaksOffOrIsNoPop3EndsTheClientsSessionAndNothingElse) {
    const struct {
        const char* name;
        FakePop3Server::Script script;
        // With CloseInsideRetr the client gets the status line and the first half of the message
        // as sent, then the connection closes.
        std::string expected;  // all the client gets after PASS and "RETR 1"
    } rows[] = {
        {"closes inside a message", FakePop3Server::Script::CloseInsideRetr,
         "+OK " + std::to_string(DOTTED.size()) + " octets\r\n" + DOTTED.substr(0, DOTTED.size() / 2)},
        {"no POP3 at all", FakePop3Server::Script::NotPop3,
         "-ERR [SYS/TEMP] cannot reach the mail server\r\n"},
    };
    listen();
    window.result = SPAM;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        FakePop3Server upstream({DOTTED}, row.script);
        start(upstream);
        const std::string got = whileServing<std::string>([&] {
            Pop3Client mail(proxy->port());
            const std::string greeting = mail.line();
            // When the server speaks no POP3, the proxy's first line is already an error, and the
            // session ends there.
            if (!greeting.starts_with("+OK")) {
                return greeting + mail.rest();
            }
            mail.command("USER u");
            mail.command("PASS p");
            // RETR is sent without reading a reply, because rest collects everything up to the
            // close.
            mail.send("RETR 1\r\n");
            return mail.rest();
        });
        EXPECT_EQ(got, row.expected);
        EXPECT_EQ(asked(), 0u);
        // The fixture log is shared by both rows, so it can only be checked for at least one line.
        EXPECT_GE(log.countContaining("mail server"), 1u);
        proxy.reset();
    }
}

// Five malformed commands each get "-ERR unknown command". A second client sends a line over
// MAX_COMMAND_BYTES without a line end, gets one error and then the close. After that the proxy
// must still serve the first client.
TEST_F(Pop3ProxyTest, ClientGarbageGetsErrorsAndAnEndlessLineEndsTheSession) {
    FakePop3Server upstream({DOTTED});
    listen();
    window.result = SPAM;
    start(upstream);
    const auto [junk, endless] = whileServing<std::pair<std::string, std::string>>([&] {
        Pop3Client mail(proxy->port());
        mail.line();
        // The length 6 is given so that the leading NUL byte is included.
        std::string replies = mail.command(std::string("\x00\xff\x1b[2J", 6));
        replies += mail.command("");
        replies += mail.command("RETR");
        replies += mail.command("RETR 99");
        replies += mail.command("TOP x y");
        Pop3Client other(proxy->port());
        other.line();
        // No CR LF is sent, so the line never ends.
        other.send(std::string(Pop3Session::MAX_COMMAND_BYTES + 10, 'z'));
        return std::make_pair(replies, other.rest());
    });
    EXPECT_EQ(junk, "-ERR unknown command\r\n-ERR unknown command\r\n-ERR unknown command\r\n"
                    "-ERR unknown command\r\n-ERR unknown command\r\n");
    EXPECT_EQ(endless, "-ERR command line too long\r\n");
    EXPECT_EQ(served(tagged(DOTTED)), fetch("RETR 1")) << "the proxy serves on";
}

TEST_F(Pop3ProxyTest, TwentyClientsAtOnceEachGetTheirMailTagged) {
    constexpr int CLIENTS = 20;
    FakePop3Server upstream({DOTTED, PLAIN, LONG_LINE});
    listen();
    window.result = SPAM;
    start(upstream);
    const std::vector<std::string> bodies = whileServing<std::vector<std::string>>([&] {
        std::vector<std::future<std::string>> clients;
        for (int i = 0; i < CLIENTS; ++i) {
            // Each async client runs its own session at the same time, while this thread serves
            // the window.
            clients.push_back(std::async(std::launch::async, [&] {
                Pop3Client mail(proxy->port());
                mail.line();
                mail.command("USER u");
                mail.command("PASS p");
                std::string all;
                for (const char* command : {"RETR 1", "RETR 2", "RETR 3"}) {
                    mail.command(command);
                    all += mail.multiLine();
                }
                mail.command("QUIT");
                return all;
            }));
        }
        std::vector<std::string> results;
        for (auto& client : clients) {
            results.push_back(client.get());
        }
        return results;
    });
    const std::string expected = served(tagged(DOTTED)) + served(tagged(PLAIN)) +
                                 served(tagged(LONG_LINE));
    for (const std::string& body : bodies) {
        // EXPECT_TRUE rather than EXPECT_EQ keeps a failure from printing the megabyte-long
        // bodies.
        EXPECT_TRUE(body == expected);
    }
    // Three messages for each of 20 clients gives 60 requests.
    EXPECT_EQ(asked(), 3u * CLIENTS);
}

// One session sits idle after DELE while another waits for a verdict. stop is called during that
// wait, so the idle session closes with nothing, and the busy one still gets its whole tagged
// reply.
TEST_F(Pop3ProxyTest, StoppingEndsWaitingSessionsAndFinishesTheReplyInHand) {
    FakePop3Server upstream({DOTTED});
    listen();
    start(upstream);
    // The future is kept outside the reaction so that stop runs on its own thread and can be
    // awaited at the end.
    std::future<void> stopped;
    window.reaction = [&](std::uint32_t, std::uintptr_t, std::intptr_t) {
        // The verdict is on its way while the proxy is told to stop.
        stopped = std::async(std::launch::async, [&] { proxy->stop(); });
        std::this_thread::sleep_for(300ms);
        return SPAM;
    };
    const auto [idle, busy] = whileServing<std::pair<std::string, std::string>>([&] {
        Pop3Client waiting(proxy->port());
        waiting.line();
        waiting.command("USER u");
        waiting.command("PASS p");
        waiting.command("DELE 1");
        Pop3Client fetching(proxy->port());
        fetching.line();
        fetching.command("USER u");
        fetching.command("PASS p");
        fetching.send("RETR 1\r\n");
        std::string reply = fetching.rest();
        return std::make_pair(waiting.rest(), reply);
    });
    // stop must have returned before the server's commands are checked.
    stopped.wait();
    EXPECT_EQ(idle, "");
    EXPECT_EQ(busy, "+OK " + std::to_string(DOTTED.size()) + " octets\r\n" + served(tagged(DOTTED)));
    const std::vector<std::string> commands = upstream.commands();
    EXPECT_EQ(std::count(commands.begin(), commands.end(), "DELE 1"), 1);
    EXPECT_EQ(std::count(commands.begin(), commands.end(), "QUIT"), 0)
        << "without QUIT the server undoes the deletion";
    proxy->stop();
}

// The proxy filters mail from this test process only when its executable name is listed or "*" is
// listed. A process guarded while listed stays filtered after it is delisted.
TEST_F(Pop3ProxyTest, OnlyTheProtectedProgramsMailIsFiltered) {
    const std::string self = executableName(::getpid());
    ASSERT_FALSE(self.empty());
    // pidfd_open is called through syscall; a negative result means the pidfd was not obtained.
    const int pidfd = static_cast<int>(::syscall(SYS_pidfd_open, ::getpid(), 0));
    ASSERT_GE(pidfd, 0);
    const struct {
        const char* name;
        std::string listBefore;  // when the process is guarded
        bool guard;
        std::string listAfter;
        bool filtered;
    } rows[] = {
        {"another program listed", "", false, "thunderbird?", false},
        {"this program listed", "", false, "thunderbird?" + self + "?", true},
        {"every program", "", false, "*?", true},
        {"an empty list", "", false, "", false},
        {"guarded, then no longer listed", self + "?", true, "thunderbird?", true},
        {"guarding an unlisted program does nothing", "thunderbird?", true, "thunderbird?", false},
    };
    FakePop3Server upstream({DOTTED});
    listen();
    window.result = SPAM;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        window.received.clear();
        // A new guard for each row keeps one row's guarding from carrying into the next.
        ProcessGuardImpl fresh;
        fresh.setPrograms(row.listBefore);
        if (row.guard) {
            fresh.guard(pidfd);
        }
        fresh.setPrograms(row.listAfter);
        start(upstream, 20s, &fresh);
        EXPECT_EQ(fetch("RETR 1"), row.filtered ? served(tagged(DOTTED)) : served(DOTTED));
        EXPECT_EQ(asked(), row.filtered ? 1u : 0u);
        // The proxy is destroyed before this row's guard, which it refers to, goes out of scope.
        proxy.reset();
    }
    ::close(pidfd);
}

}  // namespace

namespace {

// With no default server, the client must name one in USER. For each way the server cannot be
// reached as required, the client gets an error, and no USER line goes upstream.
TEST_F(Pop3ProxyTest, AServerPickedByUserThatCannotBeReachedSafelyGetsNoPassword) {
    FakePop3Server upstream({DOTTED});  // plain POP3 that knows no STLS
    const struct {
        const char* name;
        std::string user;
        Security security;
        std::string logged;
    } rows[] = {
        {"STLS refused", "u@fake", Security::Stls, "it does not offer STLS"},
        {"TLS spoken to a plain server", "u@fake", Security::Tls, "TLS handshake failed"},
        {"nobody listening", "u@127.0.0.1:1", Security::Plain, "no connection"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        RecordingLog said;
        // start is used to build the client and verdict source, and the proxy is then rebuilt with
        // the changed settings.
        start(upstream, 20s, nullptr, &said);
        proxy.reset();
        settings.defaultServer.clear();
        settings.servers.front().security = row.security;
        settings.unlistedSecurity = row.security;
        proxy.emplace(SessionServices{settings, connector, *verdicts, tagger, said}, guard);
        const std::vector<std::string> replies = whileServing<std::vector<std::string>>([&] {
            Pop3Client mail(proxy->port());
            std::vector<std::string> got{mail.line()};
            for (const std::string& command :
                 {std::string("CAPA"), "USER " + row.user, std::string("QUIT")}) {
                got.push_back(mail.command(command));
            }
            return got;
        });
        EXPECT_EQ(replies, (std::vector<std::string>{
                               "+OK POP3 proxy ready, log in as USER name@server\r\n",
                               "-ERR log in first as USER name@server\r\n",
                               "-ERR [SYS/TEMP] cannot reach the mail server\r\n", "+OK\r\n"}));
        EXPECT_EQ(said.countContaining(row.logged), 1u);
        for (const std::string& command : upstream.commands()) {
            // rfind at position 0 tests only whether the command starts with "USER".
            EXPECT_EQ(command.rfind("USER", 0), std::string::npos) << "no name goes out in the clear";
        }
    }
    // GIO runs TLS handshakes on threads of its pool, which keep the TLS
    // library's thread-local data; the leak checker at exit trips over that
    // data while such a thread waits for work, so they are ended here.
    g_thread_pool_set_max_unused_threads(0);
    // The unused pool threads are stopped repeatedly for up to 30 rounds of 100ms, which is 3
    // seconds in all.
    for (int wait = 0; wait < 30; ++wait) {
        std::this_thread::sleep_for(100ms);
        g_thread_pool_stop_unused_threads();
    }
}

}  // namespace

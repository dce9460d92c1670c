// filter.so between Debian's dovecot and fetchmail, both real, as the
// program loads it: fetchmail is a protected program, this test's window
// answers spam for the messages that carry SPAM_MARK.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <thread>

#include "MailPeers.h"
#include "Pop3Client.h"
#include "fakes/FakeProcessList.h"
#include "fakes/RecordingExceptionReporter.h"
#include "fakes/RecordingWindow.h"
#include "products/zezuridozu/gui/InterceptorDll.h"
#include "support/MainLoop.h"
#include "support/PrivateRuntimeFolder.h"
#include "util/tagging/SpamTaggerImpl.h"
#include "windows/window/WindowListenerImpl.h"
#include "windows/window/channel/RuntimeFolder.h"

namespace {

using namespace std::chrono_literals;
using namespace tests::filter;

// Number of messages put on the dovecot stand; both tests compare the server's message count and
// the window's request count against it.
constexpr int MESSAGES = 200;
// Verdicts the window returns: SPAM for messages carrying SPAM_MARK, NOT_SPAM for all others.
constexpr int SPAM = 2;
constexpr int NOT_SPAM = 1;

// Sorting lets the delivered files and the expected texts be compared whatever order fetchmail
// stores them in.
std::vector<std::string> sorted(std::vector<std::string> texts) {
    std::sort(texts.begin(), texts.end());
    return texts;
}

class MailPeersTest : public testing::Test {
protected:
    // Members are initialised in declaration order, so messages exists before dovecot is built
    // from it, and proxyPort is chosen before filter.cfg is written.
    MailPeersTest()
        : messages(sampleMessages(MESSAGES)),
          dovecot(messages),
          proxyPort(freePort()),
          listener(window, windows::window::channel::RuntimeFolder::MAIN_WINDOW, reporter,
                   reporter) {
        // The window has just received the request it is answering, so received.back() is the
        // message being asked about.
        window.reaction = [this](std::uint32_t, std::uintptr_t, std::intptr_t) {
            return window.received.back().data.find(SPAM_MARK) != std::string::npos ? SPAM
                                                                                     : NOT_SPAM;
        };
        std::filesystem::copy_file(ZS_FILTER_LIBRARY, system.file("filter.so"));
        system.write("filter.cfg", "port = " + std::to_string(proxyPort) +
                                       "\nserver = dove 127.0.0.1 " +
                                       std::to_string(dovecot.port()) +
                                       " plain\ndefault-server = dove\n");
        // The library is loaded only after filter.so and filter.cfg are both in place; listing
        // fetchmail then makes it a protected program.
        interceptor.emplace(system.file("filter.so"), processes);
        interceptor->initialize(1);
        interceptor->setEmailPrograms({{"fetchmail", "fetchmail"}});
    }

    /// Every message as fetchmail should deliver it through the proxy.
    std::vector<std::string> expected() const {
        // A message without SPAM_MARK is expected byte for byte, with CR LF line ends; a marked
        // one is expected with the tagger's insertions applied.
        const util::tagging::SpamTaggerImpl tagger;
        std::vector<std::string> result;
        for (const std::string& message : messages) {
            const std::string wire = withCrLf(message);
            result.push_back(comparable(
                message.find(SPAM_MARK) == std::string::npos
                    ? wire
                    : util::tagging::applyInsertions(wire, tagger.spamMarks(wire))));
        }
        return sorted(result);
    }

    std::vector<std::string> delivered(const std::string& folder) const {
        std::vector<std::string> result;
        for (const std::string& file : filesIn(folder)) {
            result.push_back(comparable(file));
        }
        return sorted(result);
    }

    // If fetchmail has not finished within 300 seconds, whilePumping yields nothing, and -1 then
    // fails the exit-code check.
    int fetch(const std::string& options, const std::string& work, const std::string& out) {
        return tests::support::whilePumping<int>(
                   [&] { return runFetchmail(work, proxyPort, options, out); }, 300s)
            .value_or(-1);
    }

    std::vector<std::string> messages;
    DovecotStand dovecot;
    std::uint16_t proxyPort;
    tests::support::PrivateRuntimeFolder runtime;
    tests::support::TemporaryDirectory system;
    tests::fakes::RecordingWindow window;
    tests::fakes::RecordingExceptionReporter reporter;
    windows::window::WindowListenerImpl listener;
    tests::fakes::FakeProcessList processes;
    // The interceptor is optional so a test can unload it early; as the last member it is also
    // destroyed before the process list and the listener it uses.
    std::optional<products::zezuridozu::gui::InterceptorDll> interceptor;
};

// The keeping row must run first, because the deleting row expects all 200 messages still to be on
// the server.
TEST_F(MailPeersTest, FetchmailGetsEveryMessageWithExactlyTheSpamTagged) {
    ASSERT_EQ(dovecot.messageCount(), static_cast<std::size_t>(MESSAGES));
    const struct {
        const char* name;
        std::string options;
        std::size_t left;  // messages on the server afterwards
    } rows[] = {
        {"RETR, keep", "fetchall keep", MESSAGES},
        {"fetchmail's defaults: TOP n 99999999, then DELE", "", 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const tests::support::TemporaryDirectory work;
        const tests::support::TemporaryDirectory out;
        // Clearing received makes the count of 200 requests hold per row, not across both rows.
        window.received.clear();
        EXPECT_EQ(fetch(row.options, work.path(), out.path()), 0) << work.read("fetchmail.out");
        EXPECT_EQ(delivered(out.path()), expected());
        EXPECT_EQ(window.received.size(), static_cast<std::size_t>(MESSAGES));
        EXPECT_EQ(dovecot.messageCount(), row.left);
    }
}

// Deletions in POP3 take effect only on QUIT, so a client that deletes five messages and then
// drops must leave all 200 on the server.
TEST_F(MailPeersTest, AClientThatDropsAfterDeletingLosesNothing) {
    tests::support::whilePumping<bool>([&] {
        Pop3Client mail(proxyPort);
        mail.line();
        mail.command("USER testuser");
        mail.command("PASS secret");
        for (int i = 1; i <= 5; ++i) {
            mail.command("DELE " + std::to_string(i));
        }
        mail.drop();
        return true;
    });
    interceptor.reset();  // returns once the session is over
    // This gives dovecot a moment after the session ends before its count is read.
    std::this_thread::sleep_for(500ms);
    EXPECT_EQ(dovecot.messageCount(), static_cast<std::size_t>(MESSAGES));
}

}  // namespace

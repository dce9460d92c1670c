// filter.so as the program loads it, with Python's POP3 client fetching
// through it from a fake mail server, and this test's window answering.

#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "FakePop3Server.h"
#include "MailPeers.h"
#include "RecordingLog.h"
#include "fakes/FakeProcessList.h"
#include "fakes/RecordingExceptionReporter.h"
#include "fakes/RecordingWindow.h"
#include "products/zezuridozu/filter/FilterLibrary.h"
#include "products/zezuridozu/gui/InterceptorDll.h"
#include "support/MainLoop.h"
#include "support/PrivateRuntimeFolder.h"
#include "support/TemporaryDirectory.h"
#include "util/tagging/SpamTaggerImpl.h"
#include "windows/dll/Dll.h"
#include "windows/window/WindowListenerImpl.h"
#include "windows/window/channel/RuntimeFolder.h"

namespace {

using namespace std::chrono_literals;
using tests::filter::FakePop3Server;

// The answers this test's window reaction returns: SPAM for every message without "Subject:
// hello", NOT_SPAM for the rest.
constexpr int SPAM = 2;
constexpr int NOT_SPAM = 1;

TEST(FilterLibraryTest, PythonsPop3ClientGetsExactlyTheSpamTaggedThroughTheLoadedLibrary) {
    // Message 1 has lines starting with a dot and a lone "." line, which must be stuffed and
    // unstuffed on both hops; message 3 carries one line of 1 << 20 = 1048576 bytes.
    const std::vector<std::string> messages = {
        "Subject: offer\r\nFrom: a@example.org\r\n\r\n.hidden\r\n.\r\nbuy\r\n",
        "Subject: hello\r\n\r\nJust a note.\r\n",
        "From: c@example.org\r\n\r\n" + std::string(1 << 20, 'q') + "\r\n",
    };
    FakePop3Server upstream(messages);
    tests::support::PrivateRuntimeFolder runtime;
    tests::support::TemporaryDirectory system;
    tests::support::TemporaryDirectory out;
    std::filesystem::copy_file(ZS_FILTER_LIBRARY, system.file("filter.so"));
    const std::uint16_t port = tests::filter::freePort();
    // The proxy listens on a port free just now, waits up to 30 s for a verdict, and knows one
    // upstream named "fake", the FakePop3Server, reached without TLS.
    system.write("filter.cfg", "port = " + std::to_string(port) +
                                   "\nverdict-timeout = 30\n"
                                   "server = fake 127.0.0.1 " +
                                   std::to_string(upstream.port()) + " plain\n");

    tests::fakes::RecordingWindow window;
    window.reaction = [&](std::uint32_t, std::uintptr_t, std::intptr_t) {
        // Decides from the data of the latest request the window received, so each answer belongs
        // to the message just asked about.
        return window.received.back().data.find("Subject: hello") == std::string::npos ? SPAM
                                                                                       : NOT_SPAM;
    };
    tests::fakes::RecordingExceptionReporter reporter;
    windows::window::WindowListenerImpl listener(
        window, windows::window::channel::RuntimeFolder::MAIN_WINDOW, reporter, reporter);
    tests::fakes::FakeProcessList processes({{"self", static_cast<std::uint32_t>(::getpid())}});
    {
        products::zezuridozu::gui::InterceptorDll interceptor(system.file("filter.so"), processes);
        interceptor.initialize(1);
        interceptor.initialize(1);  // a second start changes nothing
        interceptor.setEmailPrograms({{"*", "every program"}});
        interceptor.guardAllProcesses();
        // The fetch runs while the main loop is pumped, so the window can answer the library's
        // requests as they come; the fetch gets at most 60 s.
        const std::optional<int> status = tests::support::whilePumping<int>(
            [&] {
                return tests::filter::runProgram({"python3", ZS_POPLIB_FETCH, std::to_string(port), "user@fake",
                            out.path()});
            },
            60s);
        ASSERT_EQ(status, 0);
        // Stopping twice is as good as once: once here, once as the library goes.
        const windows::dll::Dll again(system.file("filter.so"));
        // The exported "deinitialize" comes back as an untyped address and is cast to a function
        // taking nothing; the interceptor stops the library once more when it goes at the end of
        // the block.
        reinterpret_cast<void (*)()>(again.getProc("deinitialize"))();
    }

    const util::tagging::SpamTaggerImpl tagger;
    // The fetch script names its files by POP3 message number from 1, so message i is in file i +
    // 1; spam must differ from the original only by what spamMarks inserts.
    for (std::size_t i = 0; i < messages.size(); ++i) {
        SCOPED_TRACE(i + 1);
        const std::string& message = messages[i];
        const bool spam = message.find("Subject: hello") == std::string::npos;
        EXPECT_EQ(out.read(std::to_string(i + 1)),
                  spam ? util::tagging::applyInsertions(message, tagger.spamMarks(message))
                       : message);
    }
    // One request per message: none skipped and none asked twice.
    EXPECT_EQ(window.received.size(), messages.size());
    const std::vector<std::string> commands = upstream.commands();
    ASSERT_FALSE(commands.empty());
    // Only the first command is checked; USER coming first also shows nothing was sent upstream
    // ahead of it.
    EXPECT_EQ(commands.front(), "USER user") << "the server name is taken off";
}

}  // namespace

namespace {

TEST(FilterLibraryTest, WithoutUsableSettingsOrPortNoProxyRunsAndTheLogSaysWhy) {
    tests::support::TemporaryDirectory system;
    std::uint16_t takenPort = 0;
    // This listener stays open across all rows so the third row's proxy cannot bind takenPort; it
    // is closed after the loop.
    const int taken = tests::filter::listenOnLoopback(takenPort);
    const struct {
        const char* name;
        std::optional<std::string> settings;  // nothing: no filter.cfg at all
        std::string logged;
    } rows[] = {
        {"no filter.cfg", std::nullopt, "no POP3 proxy runs: cannot read " + system.file("filter.cfg")},
        {"a bad line", "port = eleven\n", "no POP3 proxy runs: filter.cfg line 1:"},
        {"the port taken", "port = " + std::to_string(takenPort) + "\n",
         "no POP3 proxy runs: the POP3 proxy cannot listen on 127.0.0.1 port"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Removing first keeps an earlier row's file from being read by a row that has no
        // settings.
        std::filesystem::remove(system.file("filter.cfg"));
        if (row.settings) {
            system.write("filter.cfg", *row.settings);
        }
        tests::filter::RecordingLog log;
        products::zezuridozu::filter::FilterLibrary library(system.file("filter.cfg"), log);
        library.initialize(1);
        EXPECT_EQ(library.port(), 0);
        // Exactly once: the reason is neither missing nor logged twice.
        EXPECT_EQ(log.countContaining(row.logged), 1u);
        library.deinitialize();
    }
    ::close(taken);
}

}  // namespace

/*
 * Tests for MessageClientImpl, which sends a window message or a data block over a Unix socket
 * named under a per-program runtime folder and returns a ClientReply whose kind and detail sort
 * the outcome. The constructor takes a pair of timeouts; going by the tests below, the first
 * bounds connecting and sending and the second bounds the wait for the answer. A
 * WindowListenerImpl run in the same process plays the receiving window, and a raw socket that
 * listens but never accepts plays a stuck one. Each test gets a private runtime folder, so the
 * socket paths do not clash with other tests.
 */
#include "windows/window/channel/MessageClientImpl.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>

#include <functional>
#include <string>

#include "fakes/RecordingExceptionReporter.h"
#include "fakes/RecordingWindow.h"
#include "support/MainLoop.h"
#include "support/PrivateRuntimeFolder.h"
#include "support/WindowClient.h"
#include "windows/window/WindowListenerImpl.h"
#include "windows/window/WindowMessages.h"
#include "windows/window/channel/RuntimeFolder.h"
#include "windows/window/channel/SocketDescriptor.h"

namespace {

using namespace std::chrono_literals;
using windows::window::WM_APP;
using windows::window::channel::ClientReply;
using windows::window::channel::MessageClientImpl;
using windows::window::channel::ReplyKind;

// The socket name the client and the listener share; details show it as the last part of the
// socket path.
constexpr const char* NAME = "w";

class MessageClientImplTest : public ::testing::Test {
protected:
    // Sends through the support helper, which pumps the main loop while it waits, since the
    // in-process listener can only answer when the loop runs.
    ClientReply ask(MessageClientImpl& client, std::uint32_t message = WM_APP) {
        return tests::support::sendWhilePumping(client, NAME, message);
    }

    tests::support::PrivateRuntimeFolder runtime;
    tests::fakes::RecordingWindow window;
    tests::fakes::RecordingExceptionReporter reporter;
    // One second for each timeout, long enough that the ordinary tests never hit them.
    MessageClientImpl client{{1s, 1s}};
};

TEST_F(MessageClientImplTest, WhenNoProgramListensTheClientSaysSo) {
    const std::string program = runtime.programFolder();
    const struct {
        const char* name;
        std::function<void()> arrange;
        std::string detail;
    } rows[] = {
        {"no program folder", [] {}, "No program runs: " + program + " is missing."},
        {"no socket", [&] { ::mkdir(program.c_str(), 0700); },
         "No window listens at " + program + "/w."},
        {"a socket nobody listens on",
         [&] {
             // The socket is bound and never listened on, and it closes at the end of the lambda,
             // leaving a file that refuses connections.
             sockaddr_un address{};
             windows::window::channel::RuntimeFolder::socketAddress(program, NAME, address);
             const windows::window::channel::SocketDescriptor ended(
                 ::socket(AF_UNIX, SOCK_STREAM, 0));
             ::bind(ended.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address);
         },
         "No window listens at " + program + "/w."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        row.arrange();
        const ClientReply reply = client.sendMessage(NAME, WM_APP, 0, 0);
        EXPECT_EQ(reply.kind, ReplyKind::NoProgram);
        EXPECT_EQ(reply.detail, row.detail);
    }
}

TEST_F(MessageClientImplTest, AnUnsafeFolderOrANameThatIsNoSocketIsNeverUsed) {
    windows::window::WindowListenerImpl listener(window, NAME, reporter, reporter);
    const std::string program = runtime.programFolder();
    ::chmod(program.c_str(), 0755);
    const ClientReply open = ask(client);
    ::chmod(program.c_str(), 0700);
    // A name holding a path separator is refused rather than followed out of the folder.
    const ClientReply slash = client.sendMessage("../w", WM_APP, 0, 0);
    EXPECT_EQ(open.kind, ReplyKind::Failed);
    EXPECT_EQ(open.detail,
              "The folder " + program + " may be used by other users (its mode is not 0700).");
    EXPECT_EQ(slash.kind, ReplyKind::Failed);
    EXPECT_EQ(slash.detail, "\"../w\" names no socket in " + program + ".");
    EXPECT_TRUE(window.received.empty());
}

TEST_F(MessageClientImplTest, ARefusedOrTooLargeRequestGetsNoVerdict) {
    windows::window::WindowListenerImpl listener(window, NAME, reporter, reporter);
    // Message 16 is refused by the listener, which closes the connection, so the client gets no
    // verdict.
    const ClientReply system = ask(client, 16);
    const char byte = 'x';
    // The size passed is one above MAX_COPY_DATA_BYTES, and the detail quotes that count.
    const ClientReply large =
        client.sendCopyData(NAME, 0, 0, &byte, windows::window::channel::MAX_COPY_DATA_BYTES + 1);
    EXPECT_EQ(system.kind, ReplyKind::NoVerdict);
    EXPECT_EQ(system.detail, "The window closed the connection without an answer.");
    EXPECT_EQ(large.kind, ReplyKind::NoVerdict);
    EXPECT_EQ(large.detail, "The block of 67108865 bytes is larger than a window takes.");
    EXPECT_TRUE(window.received.empty());
}

// A program whose user-interface thread is stuck never accepts and never
// reads; a raw socket that only listens plays it.
TEST_F(MessageClientImplTest, ConnectingAndSendingEndAtTheTransferTimeout) {
    ::mkdir(runtime.programFolder().c_str(), 0700);
    sockaddr_un address{};
    windows::window::channel::RuntimeFolder::socketAddress(runtime.programFolder(), NAME, address);
    const windows::window::channel::SocketDescriptor stuck(::socket(AF_UNIX, SOCK_STREAM, 0));
    ASSERT_EQ(::bind(stuck.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    // A backlog of 0 and no accept: the first connection fills the queue and no data is ever read.
    ASSERT_EQ(::listen(stuck.get(), 0), 0);
    // A 200 ms transfer timeout with a 10 s reply timeout, so finishing in under 3 s shows that
    // the transfer timeout ended both requests.
    MessageClientImpl hasty({200ms, 10s});
    const std::string block(8 << 20, 'm');  // more than a socket buffer holds
    const auto start = std::chrono::steady_clock::now();
    const ClientReply unread = hasty.sendCopyData(NAME, 0, 0, block.data(), block.size());
    // The first connection still occupies the queue, so this one cannot connect and times out
    // there.
    const ClientReply queueFull = hasty.sendMessage(NAME, WM_APP, 0, 0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);
    EXPECT_EQ(unread.kind, ReplyKind::TimedOut);
    EXPECT_EQ(unread.detail, "The window did not take the request in time.");
    EXPECT_EQ(queueFull.kind, ReplyKind::TimedOut);
    EXPECT_EQ(queueFull.detail,
              "The window at " + runtime.programFolder() + "/w accepts no connection.");
}

TEST_F(MessageClientImplTest, AnAnswerLaterThanTheReplyTimeoutIsATimeout) {
    windows::window::WindowListenerImpl listener(window, NAME, reporter, reporter);
    // The handler takes 600 ms, longer than the impatient client's 100 ms reply timeout.
    window.reaction = [](std::uint32_t, std::uintptr_t, std::intptr_t) {
        tests::support::pumpFor(600ms);  // the user takes a while in the dialog
        return windows::window::MessageResult{2};
    };
    MessageClientImpl impatient({1s, 100ms});
    const ClientReply reply = ask(impatient);
    EXPECT_EQ(reply.kind, ReplyKind::TimedOut);
    EXPECT_EQ(reply.detail, "The window did not answer in time.");
    // Letting the slow handler finish, then asking again with the patient client, shows that the
    // listener still answers after a client gave up on it.
    tests::support::pumpFor(700ms);
    window.reaction = nullptr;
    window.result = 1;
    EXPECT_EQ(ask(client).result, 1);
}

}  // namespace

/*
 * Covers the setup side of WindowListenerImpl, which makes a window reachable from other programs
 * through a Unix socket named after the window inside a private per-program folder. The
 * constructor is expected to refuse, with a WindowSocketException whose message names the window,
 * in four cases: folders other users could reach, symbolic links, foreign owners, and names that
 * cannot form a socket address. A socket file left by a process that ended is replaced, but one
 * that is still served is not. Without XDG_RUNTIME_DIR the listeners fall back to a per-user
 * folder and say so once on standard error.
 */
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <functional>

#include "fakes/RecordingExceptionReporter.h"
#include "fakes/RecordingWindow.h"
#include "support/PrivateRuntimeFolder.h"
#include "support/WindowClient.h"
#include "windows/window/WindowListenerImpl.h"
#include "windows/window/WindowMessages.h"
#include "windows/window/WindowSocketException.h"
#include "windows/window/channel/MessageClientImpl.h"
#include "windows/window/channel/RuntimeFolder.h"
#include "windows/window/channel/SocketDescriptor.h"

namespace {

using namespace std::chrono_literals;
using windows::window::WindowListenerImpl;
using windows::window::channel::ClientReply;
using windows::window::channel::ReplyKind;
using windows::window::channel::RuntimeFolder;

class WindowListenerImplSetupTest : public ::testing::Test {
protected:
    // The listener runs in this same thread, so the request is sent while the test pumps its loop,
    // which lets the listener answer.
    ClientReply ask(const std::string& windowName) {
        return tests::support::sendWhilePumping(client, windowName, windows::window::WM_APP);
    }

    tests::support::PrivateRuntimeFolder runtime;
    tests::fakes::RecordingWindow window;
    tests::fakes::RecordingExceptionReporter reporter;
    windows::window::channel::MessageClientImpl client{{2s, 2s}};
};

// Every row expects the same first line naming the window, followed by the row's own reason.
TEST_F(WindowListenerImplSetupTest, AFolderOthersCouldUseOrANameThatIsNoSocketIsRefused) {
    const std::string program = runtime.programFolder();
    const struct {
        const char* name;
        std::function<void()> arrange;
        std::string windowName;
        std::string expected;
    } rows[] = {
        {"runtime folder open to the group", [&] { ::chmod(runtime.runtime().c_str(), 0750); }, "w",
         "The folder " + runtime.runtime() +
             " may be used by other users (its mode is not 0700).\n"},
        {"program folder open to others",
         [&] {
             ::mkdir(program.c_str(), 0700);
             ::chmod(program.c_str(), 0705);
         },
         "w", "The folder " + program + " may be used by other users (its mode is not 0700).\n"},
        {"program folder is a link",
         [&] {
             ::mkdir((program + "-elsewhere").c_str(), 0700);
             ::symlink((program + "-elsewhere").c_str(), program.c_str());
         },
         "w", "The folder " + program + " is a symbolic link.\n"},
        {"name with a slash", [] {}, "a/b",
         "The name cannot name a socket in " + program +
             ": it is no file name, or the path is too long.\n"},
        {"name too long for a socket address", [] {}, std::string(120, 'n'),
         "The name cannot name a socket in " + program +
             ": it is no file name, or the path is too long.\n"},
    };
    // Before each row the runtime folder goes back to 0700 and the program folder is removed.
    // unlink handles a link and rmdir a directory; whichever call does not apply fails and is
    // ignored.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ::chmod(runtime.runtime().c_str(), 0700);
        ::unlink(program.c_str());
        ::rmdir(program.c_str());
        row.arrange();
        try {
            WindowListenerImpl listener(window, row.windowName, reporter, reporter);
            // Reached only when the constructor did not throw.
            ADD_FAILURE() << "listens at " << listener.socketPath();
        } catch (const windows::window::WindowSocketException& error) {
            EXPECT_EQ(error.getMessage(), "The window \"" + row.windowName +
                                              "\" cannot receive messages from other programs.\n" +
                                              row.expected);
        }
    }
}

// Only root can hand the folder to another uid; its mode stays 0700, so ownership alone must cause
// the refusal.
TEST_F(WindowListenerImplSetupTest, AFolderOfAnotherUserIsRefused) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only root can give a folder away";
    }
    ::mkdir(runtime.programFolder().c_str(), 0700);
    ASSERT_EQ(::chown(runtime.programFolder().c_str(), 65534, 65534), 0);
    EXPECT_THROW(WindowListenerImpl(window, "w", reporter, reporter),
                 windows::window::WindowSocketException);
}

// A socket that is bound and then closed leaves its file with nobody listening, so the client gets
// NoProgram. A new listener must take over that path, but a second listener under the same name
// must throw while the first keeps answering.
TEST_F(WindowListenerImplSetupTest, ASocketLeftBehindIsReplacedButALiveOneIsNot) {
    ::mkdir(runtime.programFolder().c_str(), 0700);
    sockaddr_un address{};
    ASSERT_TRUE(RuntimeFolder::socketAddress(runtime.programFolder(), "w", address));
    {
        // Bound inside the block, so that after the block nothing listens at the path while the
        // file stays on disk.
        const windows::window::channel::SocketDescriptor ended(::socket(AF_UNIX, SOCK_STREAM, 0));
        ASSERT_EQ(::bind(ended.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address),
                  0);
    }
    EXPECT_EQ(ask("w").kind, ReplyKind::NoProgram);
    WindowListenerImpl listener(window, "w", reporter, reporter);
    window.result = 5;
    EXPECT_EQ(ask("w").result, 5);
    try {
        WindowListenerImpl second(window, "w", reporter, reporter);
        ADD_FAILURE() << "two listeners under one name";
    } catch (const windows::window::WindowSocketException& error) {
        EXPECT_EQ(error.getMessage(),
                  "The window \"w\" cannot receive messages from other programs.\n"
                  "Another program already receives its messages at " +
                      listener.socketPath() + ".\n");
    }
    EXPECT_EQ(ask("w").result, 5);
}

TEST_F(WindowListenerImplSetupTest, WithoutARuntimeFolderThePrivateFallbackIsUsedAndSaidOnce) {
    // The variable is unset only in the sandbox. The fallback folder is FALLBACK_PREFIX followed
    // by the effective uid.
    runtime.sandbox().set("XDG_RUNTIME_DIR", std::nullopt);
    const std::string folder = RuntimeFolder::FALLBACK_PREFIX + std::to_string(::geteuid());
    // The pid in the names keeps these sockets apart from those of other processes that share the
    // per-user fallback folder.
    const std::string first = "fallback-" + std::to_string(::getpid()) + "-a";
    const std::string second = "fallback-" + std::to_string(::getpid()) + "-b";
    ::testing::internal::CaptureStderr();
    WindowListenerImpl one(window, first, reporter, reporter);
    WindowListenerImpl two(window, second, reporter, reporter);
    // Two listeners were made, but the notice is expected exactly once.
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(said,
              "XDG_RUNTIME_DIR is not set; the program's windows listen in the private "
              "folder " +
                  folder + " instead.\n");
    EXPECT_EQ(one.socketPath(), folder + "/" + first);
    // An empty result from checkPrivate means the fallback folder passes the same privacy checks.
    EXPECT_EQ(RuntimeFolder::checkPrivate(folder), "");
    window.result = 3;
    EXPECT_EQ(ask(second).result, 3);
}

}  // namespace

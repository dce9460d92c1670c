// The desktop program zorbel-spam-filter started as a user starts it, without
// a display: the ends of start-up that need no window (a failed start, a
// second start), and `zorbel-spam ask` with no program running.

#include <glib.h>
#include <sys/wait.h>
#include <unistd.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "fakes/RecordingExceptionReporter.h"
#include "fakes/RecordingWindow.h"
#include "support/MainLoop.h"
#include "support/PrivateRuntimeFolder.h"
#include "support/TemporaryDirectory.h"
#include "windows/synchronization/NamedMutexImpl.h"
#include "windows/window/WindowListenerImpl.h"
#include "windows/window/channel/RuntimeFolder.h"
#include "windows/window/statusarea/TrayMessages.h"

namespace {

namespace fs = std::filesystem;

// The outcome of one run, plus everything the child wrote to stdout and stderr. The status stays
// -1 when the child did not start, did not end within the wait or was ended by a signal.
struct Ended {
    int status = -1;
    std::string out;
    std::string err;
};

/// A program folder as installed: the executable and a copy of the system/
/// folder the build filled.
class StartupTest : public ::testing::Test {
protected:
    // Each test gets its own copy of the program beside a fresh system/ folder, so a test may
    // delete data files without affecting others.
    StartupTest() {
        fs::copy_file(ZS_PROGRAM, program());
        fs::copy(ZS_SYSTEM_FOLDER, _folder.file("system"), fs::copy_options::recursive);
    }

    std::string program() const { return _folder.file("zorbel-spam-filter"); }
    bool hasDataFile(const std::string& name) const { return fs::exists(_folder.file("system/" + name)); }
    // fs::remove returns false instead of failing when the file is already gone, so a row may
    // remove a name twice.
    void removeDataFile(const std::string& name) const { fs::remove(_folder.file("system/" + name)); }

    /// Runs `argv` without a display from another folder and pumps the main
    /// loop meanwhile (a window of the test may have to answer it).
    static Ended run(const std::vector<std::string>& arguments) {
        std::vector<char*> argv;
        for (const std::string& word : arguments) {
            argv.push_back(const_cast<char*>(word.c_str()));
        }
        argv.push_back(nullptr);
        gchar** environment = g_get_environ();
        // Both display variables are cleared so the child finds no display to open.
        environment = g_environ_unsetenv(environment, "DISPLAY");
        environment = g_environ_unsetenv(environment, "WAYLAND_DISPLAY");
        GPid child = 0;
        gint out = -1;
        gint err = -1;
        GError* error = nullptr;
        // Started from / with both output pipes and without automatic reaping, so the child watch
        // below receives the exit status.
        const bool started = g_spawn_async_with_pipes(
            "/", argv.data(), environment, G_SPAWN_DO_NOT_REAP_CHILD, nullptr, nullptr, &child,
            nullptr, &out, &err, &error);
        g_strfreev(environment);
        EXPECT_TRUE(started) << (error != nullptr ? error->message : "");
        g_clear_error(&error);
        Ended ended;
        if (!started) {
            return ended;
        }
        struct Exit {
            bool done = false;
            int status = 0;
        } exit;
        // The callback stores the raw wait status and closes the pid. It runs from the main loop,
        // which pumpUntil drives while the test's own windows can answer the child.
        g_child_watch_add(
            child,
            [](GPid pid, gint status, gpointer data) {
                auto* result = static_cast<Exit*>(data);
                result->done = true;
                result->status = status;
                g_spawn_close_pid(pid);
            },
            &exit);
        // Waits up to 60 seconds; on timeout exit.done stays false and the status below becomes
        // -1.
        EXPECT_TRUE(tests::support::pumpUntil([&] { return exit.done; }, std::chrono::seconds(60)));
        ended.status = exit.done && WIFEXITED(exit.status) ? WEXITSTATUS(exit.status) : -1;
        // The pipes are read only after the child has exited, and read returns 0 once the child's
        // ends are closed, so drain collects all output.
        ended.out = drain(out);
        ended.err = drain(err);
        return ended;
    }

    // Reads until end of file or an error, then closes the descriptor.
    static std::string drain(int descriptor) {
        std::string text;
        char buffer[4096];
        for (ssize_t got; (got = read(descriptor, buffer, sizeof buffer)) > 0;) {
            text.append(buffer, static_cast<std::size_t>(got));
        }
        close(descriptor);
        return text;
    }

    tests::support::PrivateRuntimeFolder _runtime;
    tests::support::TemporaryDirectory _folder;
};

// Each row rebuilds system/ from the build copy and removes good.dat and spam.dat, so whether
// start-up recreated good.dat shows how far it got before failing. Every row must exit with 1 and
// put the exception report, holding the listed parts, on stderr.
TEST_F(StartupTest, AFailedStartEndsWithTheReportAndItsExitStatus) {
    struct Row {
        const char* name;
        const char* missing;  // a file of system/ taken away first
        std::vector<std::string> reportHolds;
        bool dataFilesMade;
    };
    const Row rows[] = {
        {"no config.cfg: the start values, before any data file is made",
         "config.cfg",
         {"Spam Filter vvX.X\n", "E-mail: See homepage", "config.cfg", "Method: GuiApp::InitInstance\n",
          "products/zezuridozu/gui/gui (292)"},
         false},
        {"no filter.so: the configured names",
         "filter.so",
         {"Zorbel Spam Filter v1.0\n", "filter.so", "products/zezuridozu/gui/gui (292)"},
         true},
        {"no display: said once everything else is ready",
         nullptr,
         {"There is no display to show the program on", "(292)"},
         true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        fs::remove_all(_folder.file("system"));
        fs::copy(ZS_SYSTEM_FOLDER, _folder.file("system"), fs::copy_options::recursive);
        removeDataFile("good.dat");
        removeDataFile("spam.dat");
        // A null entry removes nothing more, so only the missing display makes that start fail.
        if (row.missing != nullptr) {
            removeDataFile(row.missing);
        }
        const Ended ended = run({program()});
        EXPECT_EQ(ended.status, 1);
        EXPECT_NE(ended.err.find("An unexpected Exception occured."), std::string::npos) << ended.err;
        for (const std::string& part : row.reportHolds) {
            EXPECT_NE(ended.err.find(part), std::string::npos) << part << "\n" << ended.err;
        }
        // False only for the config.cfg row, where start-up fails before any data file is made.
        EXPECT_EQ(hasDataFile("good.dat"), row.dataFilesMade);
    }
}

// Holding the named mutex, with a listener on the main window channel, plays the first instance.
// The second start must exit 0 and say on stderr that the program already runs. It must send the
// first window exactly one message, a left-button release on the status icon, and must neither
// create good.dat nor need filter.so.
TEST_F(StartupTest, ASecondStartSaysSoRaisesTheFirstWindowAndTouchesNoData) {
    windows::synchronization::NamedMutexImpl firstInstance("SPAM_FILTER_IS_ALREADY_RUNNING_NAME");
    ASSERT_TRUE(firstInstance.acquire());
    tests::fakes::RecordingExceptionReporter reporter;
    tests::fakes::RecordingWindow firstWindow;
    windows::window::WindowListenerImpl listener(
        firstWindow, windows::window::channel::RuntimeFolder::MAIN_WINDOW, reporter, reporter);
    removeDataFile("good.dat");
    removeDataFile("filter.so");  // a second start must not even load it

    const Ended ended = run({program()});

    EXPECT_EQ(ended.status, 0) << ended.err;
    EXPECT_NE(ended.err.find("Zorbel Spam Filter Information"), std::string::npos) << ended.err;
    EXPECT_NE(ended.err.find("Zorbel Spam Filter is already running."), std::string::npos);
    ASSERT_EQ(firstWindow.received.size(), 1u);
    using namespace windows::window::statusarea;
    EXPECT_EQ(firstWindow.received[0].message, STATUS_CALLBACK_MESSAGE);
    EXPECT_EQ(firstWindow.received[0].wParam, static_cast<std::uintptr_t>(STATUS_ICON_ID));
    EXPECT_EQ(firstWindow.received[0].lParam, MOUSE_LEFT_BUTTON_UP);
    EXPECT_FALSE(hasDataFile("good.dat"));
}

// With no desktop program running, ask exits with 3, prints nothing on stdout and says on stderr
// that the program is not running. The message file uses CRLF line ends.
TEST_F(StartupTest, AskSaysClearlyThatNoProgramRuns) {
    _folder.write("message.eml", "Subject: hello\r\n\r\nbody\r\n");
    const Ended ended = run({ZS_TOOL, "ask", "--timeout", "5", _folder.file("message.eml")});
    EXPECT_EQ(ended.status, 3);
    EXPECT_EQ(ended.out, "");
    EXPECT_NE(ended.err.find("zorbel-spam-filter is not running"), std::string::npos) << ended.err;
}

}  // namespace

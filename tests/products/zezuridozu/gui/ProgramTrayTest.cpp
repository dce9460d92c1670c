// The desktop program with a tray as a desktop session runs it: a watcher of
// the test's own on the private session bus. Started with -minimized the
// program shows nothing until the icon's Activate; when the watcher starts
// again, the icon registers again and still opens the window.

#include <glib.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "fakes/FakeStatusWatcher.h"
#include "support/BusClient.h"
#include "support/PrivateRuntimeFolder.h"
#include "support/TemporaryDirectory.h"
#include "windows/window/statusarea/StatusNotifierProtocol.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using windows::window::statusarea::ITEM_INTERFACE;
using windows::window::statusarea::ITEM_PATH;

constexpr const char* MAIN_WINDOW = "^Zorbel Spam Filter$";

/// What xdotool prints for `arguments`; empty when it fails.
std::string xdotool(std::vector<const char*> arguments) {
    arguments.insert(arguments.begin(), "xdotool");
    arguments.push_back(nullptr);
    gint status = -1;
    gchar* out = nullptr;
    const bool ran =
        g_spawn_sync(nullptr, const_cast<gchar**>(arguments.data()), nullptr, G_SPAWN_SEARCH_PATH,
                     nullptr, nullptr, &out, nullptr, &status, nullptr);
    std::string text = ran && out != nullptr ? out : "";
    g_free(out);
    return text;
}

/// The first shown window whose name matches `pattern`; empty when none is.
std::string shownWindow(const char* pattern) {
    const std::string found = xdotool({"search", "--onlyvisible", "--name", pattern});
    return found.substr(0, found.find('\n'));
}

bool windowShown(const char* pattern) { return !shownWindow(pattern).empty(); }

/// Gives the window one key with the pointer over it (without a window
/// manager the keyboard follows the pointer).
void press(const char* pattern, const char* key) {
    const std::string window = shownWindow(pattern);
    ASSERT_FALSE(window.empty()) << "no window named " << pattern;
    xdotool({"mousemove", "--window", window.c_str(), "40", "40"});
    xdotool({"key", key});
}

bool eventually(const std::function<bool()>& condition) {
    for (int tries = 0; tries < 300; ++tries) {
        if (condition()) {
            return true;
        }
        std::this_thread::sleep_for(100ms);
    }
    return false;
}

class ProgramTrayTest : public ::testing::Test {
protected:
    ProgramTrayTest() {
        // GTK finds its icon formats through the system's shared data.
        runtime.sandbox().set("XDG_DATA_DIRS", std::nullopt);
        fs::copy_file(ZS_PROGRAM, folder.file("zorbel-spam-filter"));
        fs::copy(ZS_SYSTEM_FOLDER, folder.file("system"), fs::copy_options::recursive);
    }

    ~ProgramTrayTest() override {
        if (program > 0) {
            ::kill(program, SIGKILL);
            ::waitpid(program, nullptr, 0);
        }
    }

    void start() {
        const std::string path = folder.file("zorbel-spam-filter");
        const gchar* argv[] = {path.c_str(), "-minimized", nullptr};
        ASSERT_TRUE(g_spawn_async(nullptr, const_cast<gchar**>(argv), nullptr,
                                  G_SPAWN_DO_NOT_REAP_CHILD, nullptr, nullptr, &program, nullptr));
    }

    /// The program's exit status after SIGTERM; -1 when it did not end by itself.
    int terminate() {
        ::kill(program, SIGTERM);
        int status = 0;
        const pid_t ended = ::waitpid(program, &status, 0);
        program = 0;
        return ended > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    /// Clicks the icon as the tray host does, with the left button.
    bool activate(const std::string& item) {
        std::string error;
        const bool answered =
            static_cast<bool>(bus.call(item.c_str(), ITEM_PATH, ITEM_INTERFACE, "Activate",
                                       g_variant_new("(ii)", 5, 5), &error));
        EXPECT_TRUE(answered) << error;
        return answered;
    }

    tests::support::PrivateRuntimeFolder runtime;
    tests::support::TemporaryDirectory folder;
    tests::fakes::FakeStatusWatcher watcher;
    tests::support::BusClient bus;
    GPid program = 0;
};

TEST_F(ProgramTrayTest, MinimisedUntilActivateAndBackAfterTheWatcherRestarts) {
    ASSERT_TRUE(watcher.start());
    start();
    ASSERT_TRUE(eventually([&] { return !watcher.registered().empty(); }))
        << "the icon never registered";
    std::this_thread::sleep_for(1s);
    EXPECT_FALSE(windowShown(MAIN_WINDOW));
    EXPECT_FALSE(windowShown("^Welcome to"));

    activate(watcher.registered().front());
    EXPECT_TRUE(eventually([] { return windowShown(MAIN_WINDOW); }));

    // The close box (Escape) hides the window again.
    std::this_thread::sleep_for(1s);  // the page fills after the frame maps
    press(MAIN_WINDOW, "Escape");
    EXPECT_TRUE(eventually([] { return !windowShown(MAIN_WINDOW); }));

    watcher.stop();
    ASSERT_TRUE(watcher.start());
    ASSERT_TRUE(eventually([&] { return !watcher.registered().empty(); }))
        << "the icon did not come back to the new watcher";
    activate(watcher.registered().front());
    EXPECT_TRUE(eventually([] { return windowShown(MAIN_WINDOW); }));

    EXPECT_EQ(terminate(), 0);
}

}  // namespace

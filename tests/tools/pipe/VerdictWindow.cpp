// zs_verdict_window: a main window that answers every request at once with
// a fixed verdict, for the mail delivery tests and the pipe client's
// benchmark, which need a program to ask but not its engine.
//   usage: zs_verdict_window VERDICT     (2 spam, 1 not spam)
// Listens as the main window in $XDG_RUNTIME_DIR, says "ready" on standard
// output once it does, and runs until SIGTERM or SIGINT.

#include <glib-unix.h>
#include <glib.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "fakes/RecordingExceptionReporter.h"
#include "windows/window/Window.h"
#include "windows/window/WindowListenerImpl.h"
#include "windows/window/channel/RuntimeFolder.h"

namespace {

/// Answers every message with the verdict it was made with.
class VerdictWindow : public windows::window::Window {
public:
    explicit VerdictWindow(windows::window::MessageResult verdict) : _verdict(verdict) {}

    windows::window::MessageResult windowProcedure(std::uint32_t, std::uintptr_t,
                                                   std::intptr_t) override {
        return _verdict;
    }

    void show(windows::window::ShowCommand) override {}
    void bringToForeground() override {}

private:
    windows::window::MessageResult _verdict;
};

gboolean quit(gpointer loop) {
    g_main_loop_quit(static_cast<GMainLoop*>(loop));
    return G_SOURCE_REMOVE;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: zs_verdict_window VERDICT\n", stderr);
        return 2;
    }
    VerdictWindow window(std::atol(argv[1]));
    tests::fakes::RecordingExceptionReporter reporter;
    windows::window::WindowListenerImpl listener(
        window, windows::window::channel::RuntimeFolder::MAIN_WINDOW, reporter, reporter);
    GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
    g_unix_signal_add(SIGTERM, quit, loop);
    g_unix_signal_add(SIGINT, quit, loop);
    std::puts("ready");
    std::fflush(stdout);
    g_main_loop_run(loop);
    g_main_loop_unref(loop);
    return 0;
}

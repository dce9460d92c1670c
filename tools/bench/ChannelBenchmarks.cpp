// Round trip of one request through a window's socket: the client connects,
// sends WM_COPYDATA with a block of 5 KB, 100 KB or 5 MB, a window that
// answers at once replies, the client reads the result. Reported as p50 and
// p99 over the iterations. The window's main loop runs on a thread of its
// own, as the program's user-interface thread would.
#include <benchmark/benchmark.h>
#include <glib.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "BenchmarkSupport.h"
#include "FailOnErrorMain.h"
#include "windows/window/Window.h"
#include "windows/window/WindowListenerImpl.h"
#include "windows/window/channel/MessageClientImpl.h"

namespace {

constexpr const char* WINDOW_NAME = "bench-window";

class AnsweringWindow : public windows::window::Window {
public:
    windows::window::MessageResult windowProcedure(std::uint32_t, std::uintptr_t,
                                                   std::intptr_t) override {
        return 1;
    }
    void show(windows::window::ShowCommand) override {}
    void bringToForeground() override {}
};

/// A listening window in a private runtime folder of its own, served by a
/// main loop on another thread.
class Server {
public:
    Server() {
        std::string pattern = (std::filesystem::temp_directory_path() / "zs-bench-XXXXXX").string();
        _folder = ::mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
        ::setenv("XDG_RUNTIME_DIR", _folder.c_str(), 1);
        _listener.emplace(_window, WINDOW_NAME, _reports, _reports);
        _thread = std::thread([this] { g_main_loop_run(_loop); });
    }

    ~Server() {
        g_main_loop_quit(_loop);
        _thread.join();
        g_main_loop_unref(_loop);
        _listener.reset();
        std::error_code ignored;
        std::filesystem::remove_all(_folder, ignored);
    }

    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

private:
    std::string _folder;
    AnsweringWindow _window;
    tools::bench::IgnoredReports _reports;
    std::optional<windows::window::WindowListenerImpl> _listener;
    GMainLoop* _loop = g_main_loop_new(nullptr, FALSE);  // owned
    std::thread _thread;
};

void BM_WindowRoundTrip(benchmark::State& state) {
    static Server server;
    const std::string block(static_cast<std::size_t>(state.range(0)), 'm');
    windows::window::channel::MessageClientImpl client;
    tools::bench::timeIterations(state, [&] {
        const windows::window::channel::ClientReply reply = client.sendCopyData(
            WINDOW_NAME, 0, 0, block.data(), static_cast<std::uint32_t>(block.size()));
        if (reply.kind != windows::window::channel::ReplyKind::Answered) {
            state.SkipWithError(reply.detail.c_str());
            return false;
        }
        return true;
    });
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(block.size()));
}
BENCHMARK(BM_WindowRoundTrip)->Apply(tools::bench::messageSizes);

}  // namespace

int main(int argc, char** argv) { return tools::bench::runBenchmarksFailingOnError(argc, argv); }

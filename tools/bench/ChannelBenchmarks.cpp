// Round trip of one request through a window's socket: the client connects,
// sends WM_COPYDATA with a block of 5 KB, 100 KB or 5 MB, a window that
// answers at once replies, the client reads the result. Reported as p50 and
// p99 over the iterations. The window's main loop runs on a thread of its
// own, as the program's user-interface thread would.
#include <benchmark/benchmark.h>

#include <string>

#include "BenchmarkSupport.h"
#include "FailOnErrorMain.h"
#include "ServedWindow.h"
#include "windows/window/Window.h"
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

void BM_WindowRoundTrip(benchmark::State& state) {
    static AnsweringWindow window;
    static tools::bench::ServedWindow server(window, WINDOW_NAME);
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

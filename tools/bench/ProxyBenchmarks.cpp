// What the POP3 proxy in filter.so adds to fetching mail: fetchmail fetches
// the same 200 messages from Debian's dovecot once directly and once through
// the proxy, with the program's window answering at once (spam for every
// third message), nine times each way in pairs. Counters: the medians of both
// times per message in milliseconds and of their difference, which must stay
// under TARGET_ADDED_MS. Needs dovecot-pop3d and
// fetchmail, and root (dovecot's master).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "BenchmarkSupport.h"
#include "FailOnErrorMain.h"
#include "ServedWindow.h"
#include "fakes/FakeProcessList.h"
#include "products/zezuridozu/filter/MailPeers.h"
#include "products/zezuridozu/gui/InterceptorDll.h"
#include "support/TemporaryDirectory.h"
#include "windows/window/CopyDataStruct.h"
#include "windows/window/Window.h"
#include "windows/window/WindowMessages.h"
#include "windows/window/channel/RuntimeFolder.h"

namespace {

using namespace tests::filter;

constexpr int MESSAGES = 200;
/// The most the proxy may add to one message.
constexpr double TARGET_ADDED_MS = 2.0;

class MarkedSpamWindow : public windows::window::Window {
public:
    windows::window::MessageResult windowProcedure(std::uint32_t message, std::uintptr_t,
                                                   std::intptr_t lParam) override {
        if (message != windows::window::WM_COPYDATA) {
            return 0;
        }
        const auto* block = reinterpret_cast<const windows::window::CopyDataStruct*>(lParam);
        const std::string_view data(static_cast<const char*>(block->lpData), block->cbData);
        return data.find(SPAM_MARK) != std::string_view::npos ? 2 : 1;
    }
    void show(windows::window::ShowCommand) override {}
    void bringToForeground() override {}
};

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

/// Milliseconds one fetchmail run takes for all messages; nothing when it fails.
std::optional<double> fetchAll(std::uint16_t port) {
    const tests::support::TemporaryDirectory work;
    const tests::support::TemporaryDirectory out;
    const auto start = std::chrono::steady_clock::now();
    const int status = runFetchmail(work.path(), port, "fetchall keep", out.path());
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (status != 0 || filesIn(out.path()).size() != static_cast<std::size_t>(MESSAGES)) {
        return std::nullopt;
    }
    return ms;
}

void BM_FetchmailThroughProxy(benchmark::State& state) {
    MarkedSpamWindow window;
    tools::bench::ServedWindow served(window, windows::window::channel::RuntimeFolder::MAIN_WINDOW);
    const DovecotStand dovecot(sampleMessages(MESSAGES));
    const tests::support::TemporaryDirectory system;
    const std::uint16_t proxyPort = freePort();
    std::filesystem::copy_file(ZS_FILTER_LIBRARY, system.file("filter.so"));
    system.write("filter.cfg", "port = " + std::to_string(proxyPort) +
                                   "\nserver = dove 127.0.0.1 " + std::to_string(dovecot.port()) +
                                   " plain\ndefault-server = dove\n");
    tests::fakes::FakeProcessList processes;
    products::zezuridozu::gui::InterceptorDll interceptor(system.file("filter.so"), processes);
    interceptor.initialize(1);
    interceptor.setEmailPrograms({{"fetchmail", "fetchmail"}});

    std::vector<double> direct;
    std::vector<double> proxied;
    std::vector<double> added;
    for (auto _ : state) {
        // Each pair runs back to back, so the machine's load in the moment
        // falls on both paths; the median pair leaves out the moments when
        // another process took the processor.
        const std::optional<double> straight = fetchAll(dovecot.port());
        const std::optional<double> through = fetchAll(proxyPort);
        if (!straight || !through) {
            state.SkipWithError("fetchmail did not deliver every message");
            return;
        }
        direct.push_back(*straight / MESSAGES);
        proxied.push_back(*through / MESSAGES);
        added.push_back((*through - *straight) / MESSAGES);
        state.SetIterationTime(*through / 1000.0);
    }
    state.counters["direct_ms_per_message"] = median(direct);
    state.counters["proxy_ms_per_message"] = median(proxied);
    state.counters["added_ms_per_message"] = median(added);
    if (median(added) >= TARGET_ADDED_MS) {
        state.SkipWithError("the proxy adds 2 ms or more per message");
    }
}
BENCHMARK(BM_FetchmailThroughProxy)->Iterations(9)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return tools::bench::runBenchmarksFailingOnError(argc, argv); }

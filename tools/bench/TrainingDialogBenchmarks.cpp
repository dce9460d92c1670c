// Time from asking the user (the training dialog made from a parsed message)
// to its page complete: loaded, event map bound, every field filled. p50 and
// p99 over the iterations, for an ordinary message and for one with a 5 MB
// text body. Needs a display (xvfb-run -a).
#include <benchmark/benchmark.h>
#include <gtk/gtk.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "BenchmarkSupport.h"
#include "FailOnErrorMain.h"
#include "products/zezuridozu/gui/TrainingDialog.h"
#include "windows/com/message/MessageImpl.h"
#include "windows/graphics/IconFromIdImpl.h"
#include "windows/html/ModalResult.h"
#include "windows/window/WindowManagerImpl.h"

namespace {

// The completion is checked every millisecond, so a measured time can run up to about one poll
// interval past the moment the page completed.
constexpr guint POLL_MS = 1;
constexpr double SHOWN_VALUE = 0.374;

// Passed to the dialog services so that nothing is opened if a link is followed during the
// benchmark.
class NoLinks : public windows::html::LinkOpener {
public:
    void open(const std::string&) override {}
};

// Built once and reused by every dialog. Members are initialised in declaration order, so reports
// must stay above windows and services, which are built from it.
struct Shared {
    tools::bench::IgnoredReports reports;
    windows::window::WindowManagerImpl windows{reports, reports};
    NoLinks links;
    windows::html::HtmlDialogServices services{windows, reports, reports, links};
    windows::graphics::IconFromIdImpl icons;
};

// Appends numbered lines until the body holds at least bodyBytes. The result can overshoot by up
// to one line; for 5 << 10 it stops at the first line that takes the body to 5120 bytes or more.
std::string messageWithBody(std::size_t bodyBytes) {
    std::string body;
    for (int line = 0; body.size() < bodyBytes; ++line) {
        body += "line " + std::to_string(line) + " of the message, the quick brown fox jumps\n";
    }
    return "From: Heidi <heidi@example.org>\nTo: ivan@example.org\nSubject: Quarterly report\n"
           "MIME-Version: 1.0\nContent-Type: text/plain; charset=utf-8\n\n" +
           body;
}

/// Microseconds from making the dialog to its page complete; nothing when it
/// never completed.
std::optional<double> askUntilComplete(Shared& shared, windows::com::message::Message& message) {
    // The clock starts before the dialog is constructed, so building the dialog counts towards the
    // time.
    const auto start = std::chrono::steady_clock::now();
    products::zezuridozu::gui::TrainingDialog dialog(message, SHOWN_VALUE, 0, shared.icons,
                                                     shared.services);
    struct Poll {
        products::zezuridozu::gui::TrainingDialog* dialog;
        std::chrono::steady_clock::time_point start;
        std::optional<double> microseconds;
    } poll{&dialog, start, std::nullopt};
    // A high-priority timeout polls the host until it reports a completed load. It then records
    // the elapsed time and ends the dialog with IDCANCEL, which lets run() return. If run()
    // returns without a completion, microseconds stays empty.
    g_timeout_add_full(
        G_PRIORITY_HIGH, POLL_MS,
        [](gpointer data) -> gboolean {
            auto* p = static_cast<Poll*>(data);
            if (p->dialog->host().completedLoads() == 0) {
                return G_SOURCE_CONTINUE;
            }
            p->microseconds = std::chrono::duration<double, std::micro>(
                                  std::chrono::steady_clock::now() - p->start)
                                  .count();
            p->dialog->host().endDialog(windows::html::IDCANCEL);
            return G_SOURCE_REMOVE;
        },
        &poll, nullptr);
    // Blocks in the dialog until endDialog is called; the timeout above is dispatched while it
    // waits.
    dialog.run();
    return poll.microseconds;
}

void BM_TrainingDialogReady(benchmark::State& state) {
    // A null default display means gtk_init_check in main could not open one.
    if (gdk_display_get_default() == nullptr) {
        state.SkipWithError("no display: run under xvfb-run -a");
        return;
    }
    // Static, so both registrations below share one set of services for the whole process.
    static Shared shared;
    // The message is parsed once, outside askUntilComplete, so parsing is never part of a measured
    // time.
    windows::com::message::MessageImpl message(
        messageWithBody(static_cast<std::size_t>(state.range(0))));
    std::vector<double> microseconds;
    for (auto _ : state) {
        const std::optional<double> time = askUntilComplete(shared, message);
        if (!time) {
            state.SkipWithError("the page did not complete");
            return;
        }
        microseconds.push_back(*time);
    }
    tools::bench::reportPercentiles(state, std::move(microseconds));
}
// 5 << 10 is 5120 bytes with 15 iterations; 5 << 20 is 5,242,880 bytes with only 5, since each run
// is slower.
BENCHMARK(BM_TrainingDialogReady)->Arg(5 << 10)->Iterations(15)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TrainingDialogReady)->Arg(5 << 20)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Returns false without a display instead of aborting, so the benchmark can report the skip
    // itself.
    gtk_init_check(&argc, &argv);
    return tools::bench::runBenchmarksFailingOnError(argc, argv);
}

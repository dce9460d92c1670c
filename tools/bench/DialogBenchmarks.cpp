// Time from opening an HTML dialog to its page complete (loaded, event map
// bound, members filled), as p50 and p99 over the iterations, and the
// resident memory of this process and of the WebKit processes it started
// while a dialog shows. A dialog over an open one shares its web process;
// a dialog on its own starts one. Needs a display (xvfb-run -a).
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <gtk/gtk.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "BenchmarkSupport.h"
#include "FailOnErrorMain.h"
#include "windows/html/HtmlDialogImpl.h"
#include "windows/html/ModalResult.h"
#include "windows/window/WindowManagerImpl.h"

namespace {

using windows::html::HtmlDialog;

constexpr windows::html::DialogFrame FRAME{901, "Benchmark", 420, 300};
constexpr int PAGE = 901;
constexpr guint POLL_MS = 1;
constexpr double KIB_PER_MIB = 1024.0;

/// A dialog with a few bindings, like the training dialog's.
class BenchContent : public windows::html::HtmlDialogContent {
public:
    std::vector<windows::html::EventBinding> eventMap() override {
        return {{"BUTTON", windows::html::ElementEvent::Click, [](HtmlDialog& d) { d.ok(); }}};
    }
    void doDataExchange(windows::html::DataExchange& exchange) override {
        exchange.innerText("TITLE", _title);
        exchange.value("NAME", _name);
        exchange.value("NOTE", _note);
        exchange.checked("CHECK", _check);
    }
    void onOpening(HtmlDialog&) override {}
    void onDocumentComplete(HtmlDialog&) override {}
    std::optional<windows::window::MessageResult> windowProcedure(HtmlDialog&, std::uint32_t,
                                                                  std::uintptr_t,
                                                                  std::intptr_t) override {
        return std::nullopt;
    }
    void onOk(HtmlDialog& dialog) override { dialog.ok(); }
    void onCancel(HtmlDialog& dialog) override { dialog.cancel(); }

private:
    std::string _title = "Filter training";
    std::string _name = "someone@example.org";
    std::string _note = std::string(4096, 'x');
    bool _check = true;
};

class NoLinks : public windows::html::LinkOpener {
public:
    void open(const std::string&) override {}
};

/// Resident kilobytes of one process, 0 when it is gone.
double residentKib(const std::string& pid) {
    std::ifstream status("/proc/" + pid + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::stod(line.substr(6));
        }
    }
    return 0;
}

/// Resident kilobytes of the direct children of this process (WebKit's web
/// and network processes).
double childrenResidentKib() {
    double total = 0;
    const std::string self = std::to_string(getpid());
    DIR* proc = opendir("/proc");
    while (dirent* entry = proc != nullptr ? readdir(proc) : nullptr) {
        const std::string pid = entry->d_name;
        if (pid.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        gchar* contents = nullptr;
        // A process may end while it is read; it then counts no more.
        if (!g_file_get_contents(("/proc/" + pid + "/stat").c_str(), &contents, nullptr, nullptr)) {
            continue;
        }
        const std::string text = contents;
        g_free(contents);
        const auto close = text.rfind(')');
        if (close == std::string::npos || close + 2 > text.size()) {
            continue;
        }
        std::istringstream fields(text.substr(close + 2));
        std::string state;
        std::string parent;
        fields >> state >> parent;
        if (parent == self) {
            total += residentKib(pid);
        }
    }
    if (proc != nullptr) {
        closedir(proc);
    }
    return total;
}

struct Shared {
    tools::bench::IgnoredReports reports;
    windows::window::WindowManagerImpl windows{reports, reports};
    NoLinks links;
    windows::html::HtmlDialogServices services{windows, reports, reports, links};
};

/// Opens a dialog over `parent` and returns the microseconds until its page
/// was complete, or nothing when it never was; the memory is sampled then.
std::optional<double> openUntilComplete(Shared& shared, windows::window::WindowHandle parent,
                                        double& programKib, double& webKib) {
    BenchContent content;
    windows::html::HtmlDialogImpl dialog(FRAME, PAGE, parent, content, shared.services);
    struct Poll {
        windows::html::HtmlDialogImpl* dialog;
        std::chrono::steady_clock::time_point start;
        std::optional<double> microseconds;
        double* programKib;
        double* webKib;
    } poll{&dialog, std::chrono::steady_clock::now(), std::nullopt, &programKib, &webKib};
    g_timeout_add_full(
        G_PRIORITY_HIGH, POLL_MS,
        [](gpointer data) -> gboolean {
            auto* p = static_cast<Poll*>(data);
            if (p->dialog->completedLoads() == 0) {
                return G_SOURCE_CONTINUE;
            }
            p->microseconds = std::chrono::duration<double, std::micro>(
                                  std::chrono::steady_clock::now() - p->start)
                                  .count();
            *p->programKib = residentKib("self");
            *p->webKib = childrenResidentKib();
            p->dialog->endDialog(windows::html::IDOK);
            return G_SOURCE_REMOVE;
        },
        &poll, nullptr);
    dialog.doModal();
    return poll.microseconds;
}

void reportMemory(benchmark::State& state, double programKib, double webKib) {
    state.counters["rss_program_MiB"] = programKib / KIB_PER_MIB;
    state.counters["rss_webkit_MiB"] = webKib / KIB_PER_MIB;
}

void BM_DialogReady(benchmark::State& state) {
    if (gdk_display_get_default() == nullptr) {
        state.SkipWithError("no display: run under xvfb-run -a");
        return;
    }
    static Shared shared;
    double programKib = 0;
    double webKib = 0;
    tools::bench::timeIterations(state, [&] {
        if (!openUntilComplete(shared, 0, programKib, webKib)) {
            state.SkipWithError("the page did not complete");
            return false;
        }
        return true;
    });
    reportMemory(state, programKib, webKib);
}
BENCHMARK(BM_DialogReady)->Unit(benchmark::kMillisecond)->Iterations(15);

/// A dialog opened over an open one (a training dialog over the main
/// window), sharing its web process: the iterations run inside the outer
/// dialog's modal loop.
void BM_NestedDialogReady(benchmark::State& state) {
    if (gdk_display_get_default() == nullptr) {
        state.SkipWithError("no display: run under xvfb-run -a");
        return;
    }
    static Shared shared;
    BenchContent outerContent;
    windows::html::HtmlDialogImpl outer(FRAME, PAGE, 0, outerContent, shared.services);
    struct Context {
        windows::html::HtmlDialogImpl* outer;
        benchmark::State* state;
    } context{&outer, &state};
    g_timeout_add(
        POLL_MS,
        [](gpointer data) -> gboolean {
            auto* c = static_cast<Context*>(data);
            if (c->outer->completedLoads() == 0) {
                return G_SOURCE_CONTINUE;
            }
            double programKib = 0;
            double webKib = 0;
            tools::bench::timeIterations(*c->state, [&] {
                if (!openUntilComplete(shared, c->outer->windowHandle(), programKib, webKib)) {
                    c->state->SkipWithError("the page did not complete");
                    return false;
                }
                return true;
            });
            reportMemory(*c->state, programKib, webKib);
            c->outer->endDialog(windows::html::IDOK);
            return G_SOURCE_REMOVE;
        },
        &context);
    outer.doModal();
}
BENCHMARK(BM_NestedDialogReady)->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace

int main(int argc, char** argv) {
    gtk_init_check(&argc, &argv);
    return tools::bench::runBenchmarksFailingOnError(argc, argv);
}

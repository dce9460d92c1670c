#include "support/MainLoop.h"

#include <glib.h>

namespace tests::support {

namespace {

/// A tick that wakes a blocking iteration, so that a condition changed by
/// another thread is seen within a few milliseconds.
gboolean keepTicking(gpointer) { return G_SOURCE_CONTINUE; }

constexpr guint TICK_MILLISECONDS = 2;

}  // namespace

bool pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    const guint tick = g_timeout_add(TICK_MILLISECONDS, &keepTicking, nullptr);
    bool finished = done();
    while (!finished && std::chrono::steady_clock::now() < deadline) {
        g_main_context_iteration(nullptr, TRUE);
        finished = done();
    }
    g_source_remove(tick);
    return finished;
}

void pumpFor(std::chrono::milliseconds time) {
    pumpUntil([] { return false; }, time);
}

}  // namespace tests::support

/*
 * Draws the bar in place with carriage returns, redrawing at most every 100 ms apart from the last
 * step. The destructor blanks the line.
 */
#include "ProgressBar.h"

#include <unistd.h>

#include <cstdio>

namespace tools {

namespace {
constexpr std::size_t MIN_STEPS_FOR_BAR = 200;
constexpr int BAR_WIDTH = 40;
constexpr auto REDRAW_INTERVAL = std::chrono::milliseconds(100);
}  // namespace

ProgressBar::ProgressBar(std::size_t total)
    : _total(total), _visible(total >= MIN_STEPS_FOR_BAR && ::isatty(STDERR_FILENO) == 1) {}

ProgressBar::~ProgressBar() {
    if (_visible) {
        // Blanks wide enough for the bar, its brackets and the counts, then the cursor goes back
        // to the line's start.
        std::fprintf(stderr, "\r%*s\r", BAR_WIDTH + 30, "");
    }
}

void ProgressBar::advance() {
    ++_done;
    const auto now = std::chrono::steady_clock::now();
    if (!_visible || (now - _lastDrawn < REDRAW_INTERVAL && _done != _total)) {
        return;
    }
    _lastDrawn = now;
    // With 40 columns, 50 of 200 steps gives 10.
    const int filled = static_cast<int>(BAR_WIDTH * _done / _total);
    std::fprintf(stderr, "\r[%.*s%*s] %zu/%zu", filled,
                 "========================================", BAR_WIDTH - filled, "", _done, _total);
    std::fflush(stderr);
}

}  // namespace tools

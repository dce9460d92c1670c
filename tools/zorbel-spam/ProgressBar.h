#pragma once

#include <chrono>
#include <cstddef>

namespace tools {

/// A one-line progress bar on standard error, drawn only when standard error
/// is a terminal and the run has many steps.
class ProgressBar {
public:
    explicit ProgressBar(std::size_t total);
    ~ProgressBar();

    ProgressBar(const ProgressBar&) = delete;
    ProgressBar& operator=(const ProgressBar&) = delete;

    /// One more step done.
    void advance();

private:
    std::size_t _total;
    std::size_t _done = 0;
    bool _visible;
    std::chrono::steady_clock::time_point _lastDrawn;
};

}  // namespace tools

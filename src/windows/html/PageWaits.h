#pragma once

#include <functional>

namespace windows::html {

/// Keeps page events from running inside a wait for the page. A wait pumps
/// the main context until the page answers; if an event opened a dialog
/// there, the wait could return only after that dialog closed (nested loops
/// unwind last in, first out), and whoever waits (a request's reply) would
/// hang on the user. So page work runs from idle sources of its own, and
/// none while a wait is in progress.
class PageWaitScope {
public:
    PageWaitScope();
    /// The outermost scope gives each held item an idle source of its own.
    ~PageWaitScope();

    PageWaitScope(const PageWaitScope&) = delete;
    PageWaitScope& operator=(const PageWaitScope&) = delete;
};

/// Runs `work` from an idle source of its own, once no PageWaitScope is
/// open. `work` must check itself whether what it acts on still exists.
void runOutsidePageWaits(std::function<void()> work);

}  // namespace windows::html

/*
 * Defers page work to GLib idle sources and holds that work back while any PageWaitScope is open,
 * counting open scopes in one shared counter. An idle source that finds a scope open parks its
 * work in the held list. The outermost scope's destructor then gives each parked item a fresh idle
 * source.
 */
#include "windows/html/PageWaits.h"

#include <glib.h>

#include <memory>
#include <utility>
#include <vector>

namespace windows::html {

namespace {

// All on the user-interface thread.
int openScopes = 0;
std::vector<std::function<void()>>& heldWork() {
    static std::vector<std::function<void()>> held;
    return held;
}

gboolean onIdle(gpointer data) {
    // Takes back ownership of the heap copy made in schedule, so that copy is freed whether the
    // work runs now or is parked.
    std::unique_ptr<std::function<void()>> work(static_cast<std::function<void()>*>(data));
    if (openScopes > 0) {
        heldWork().push_back(std::move(*work));
        return G_SOURCE_REMOVE;
    }
    (*work)();
    return G_SOURCE_REMOVE;
}

void schedule(std::function<void()> work) {
    g_idle_add(onIdle, new std::function<void()>(std::move(work)));
}

}  // namespace

PageWaitScope::PageWaitScope() { ++openScopes; }

PageWaitScope::~PageWaitScope() {
    if (--openScopes > 0) {
        return;
    }
    std::vector<std::function<void()>> held;
    held.swap(heldWork());
    for (auto& work : held) {
        schedule(std::move(work));
    }
}

void runOutsidePageWaits(std::function<void()> work) { schedule(std::move(work)); }

}  // namespace windows::html

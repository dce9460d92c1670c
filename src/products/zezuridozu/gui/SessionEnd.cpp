#include "products/zezuridozu/gui/SessionEnd.h"

#include <glib-unix.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <iterator>

#include "products/zezuridozu/gui/MainWindowMessages.h"

namespace products::zezuridozu::gui {

namespace {
constexpr int SIGNALS[] = {SIGTERM, SIGHUP, SIGINT};
// WM_ENDSESSION's wParam: the session is really ending.
constexpr std::uintptr_t SESSION_ENDING = 1;
}  // namespace

SessionEnd::SessionEnd(windows::window::Window& mainWindow) : _mainWindow(mainWindow) {
    for (std::size_t i = 0; i < std::size(SIGNALS); ++i) {
        _sources[i] = g_unix_signal_add(SIGNALS[i], &SessionEnd::onSignal, this);
    }
}

SessionEnd::~SessionEnd() {
    for (const guint source : _sources) {
        if (source != 0) {
            g_source_remove(source);
        }
    }
    if (_forcedEnd != 0) {
        g_source_remove(_forcedEnd);
    }
}

gboolean SessionEnd::onSignal(gpointer sessionEnd) {
    auto& self = *static_cast<SessionEnd*>(sessionEnd);
    self._mainWindow.windowProcedure(WM_ENDSESSION, SESSION_ENDING, 0);
    if (self._forcedEnd == 0) {
        self._forcedEnd = g_timeout_add(FORCED_END_MS, &SessionEnd::onForcedEnd, sessionEnd);
    }
    return G_SOURCE_CONTINUE;
}

gboolean SessionEnd::onForcedEnd(gpointer) {
    // Still here: a dialog above the main window holds the run. Everything
    // pending was saved by the clean-up; the client waiting on that dialog
    // sees its connection close and passes its message on unjudged.
    std::fflush(nullptr);
    _exit(0);
}

}  // namespace products::zezuridozu::gui

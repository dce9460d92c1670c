#pragma once

#include <glib.h>

#include "windows/window/Window.h"

namespace products::zezuridozu::gui {

/// The end of the desktop session on Linux: SIGTERM (logind and the session
/// manager send it at logout), SIGHUP (the terminal or session went away) and
/// SIGINT reach the main window as WM_ENDSESSION, which cleans up and saves
/// pending store changes, and the program ends with status 0. The signals are
/// taken on the GLib main loop (g_unix_signal_add): no work ever runs inside a
/// signal handler.
///
/// A run that cannot unwind because a dialog of a request is open above the
/// main window (a training dialog waits for its user) is ended FORCED_END_MS
/// after the clean-up, with status 0: the stores are saved by then, and
/// closing that dialog instead would teach the store an answer nobody gave.
class SessionEnd {
public:
    static constexpr guint FORCED_END_MS = 1500;

    /// Takes the three signals from now on, for `mainWindow` (not owned).
    explicit SessionEnd(windows::window::Window& mainWindow);
    /// Gives the signals back to their defaults; a forced end not yet due is dropped.
    ~SessionEnd();
    SessionEnd(const SessionEnd&) = delete;
    SessionEnd& operator=(const SessionEnd&) = delete;

private:
    static gboolean onSignal(gpointer sessionEnd);
    static gboolean onForcedEnd(gpointer sessionEnd);

    windows::window::Window& _mainWindow;
    guint _sources[3] = {0, 0, 0};
    guint _forcedEnd = 0;
};

}  // namespace products::zezuridozu::gui

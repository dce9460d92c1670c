#pragma once

#include <string>

#include "windows/html/DataExchange.h"
#include "windows/html/HtmlDocument.h"
#include "windows/window/WindowHandle.h"

typedef struct _GtkWindow GtkWindow;

namespace windows::html {

/// A modal dialog whose whole client area is one page of the program's own
/// (res:), with its event map and data exchange supplied by an
/// HtmlDialogContent. Every call runs on the user-interface thread. Modal
/// runs nest: a dialog opened from a handler (or from a request that arrives
/// while a dialog runs) runs on top, and the ones below return only after it
/// (nested loops unwind last in, first out).
class HtmlDialog {
public:
    virtual ~HtmlDialog();

    /// Opens the frame and shows the first page, then waits until the dialog
    /// ends; the result given to endDialog, IDCANCEL when the frame went
    /// away without one. While it runs the dialog is a window of the
    /// WindowManager (windowHandle), so messages sent or posted to it, and
    /// requests through a socket that names it, reach the content's
    /// windowProcedure. Throws HtmlDialogException when no frame can be
    /// opened (no display).
    virtual int doModal() = 0;

    /// Ends the modal run with `result` (IDOK, IDCANCEL or another value
    /// the caller understands) once control returns to its loop.
    virtual void endDialog(int result) = 0;

    /// The host's own OK command: data exchange from the page, then
    /// endDialog(IDOK). A content's onOk calls it when it has nothing else to do.
    virtual void ok() = 0;

    /// The host's own Cancel command: endDialog(IDCANCEL).
    virtual void cancel() = 0;

    /// Runs the content's data exchange in `direction` on the current page.
    /// False, and no member changed, when no page is shown or the page did
    /// not answer.
    virtual bool updateData(ExchangeDirection direction) = 0;

    /// The page shown now; nullptr before the first page has loaded and
    /// after the run.
    virtual HtmlDocument* document() = 0;

    /// The window's handle while the modal run lasts, 0 before and after.
    virtual window::WindowHandle windowHandle() const = 0;

    /// Replaces the frame's caption.
    virtual void setWindowText(const std::string& text) = 0;

    /// The frame while the modal run lasts (for its icon and as the parent of
    /// message boxes), nullptr before and after.
    virtual GtkWindow* frame() = 0;
};

}  // namespace windows::html

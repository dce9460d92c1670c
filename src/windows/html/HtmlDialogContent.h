#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "windows/html/DataExchange.h"
#include "windows/html/ElementEvent.h"
#include "windows/window/Window.h"

namespace windows::html {

class HtmlDialog;

/// What a concrete dialog gives the host: its event map, its data exchange
/// and its part of each notification. The host calls these on the
/// user-interface thread during the modal run; what they throw is reported
/// (exceptions::Exception to the exception reporter, anything else to the
/// catch-all reporter) and the dialog goes on.
class HtmlDialogContent {
public:
    virtual ~HtmlDialogContent();

    /// The event map, asked afresh each time a page has loaded.
    virtual std::vector<EventBinding> eventMap() = 0;

    /// Lists the bindings, one DataExchange call each; the same routine
    /// serves both directions.
    virtual void doDataExchange(DataExchange& exchange) = 0;

    /// Once, when the frame and the browser exist and before the first page
    /// has loaded (an exchange into the page now finds no elements).
    virtual void onOpening(HtmlDialog& dialog) = 0;

    /// Each time a page has loaded, before the host binds the event map and
    /// runs the data exchange into the page.
    virtual void onDocumentComplete(HtmlDialog& dialog) = 0;

    /// Every message to the window, before the host's own handling. A result
    /// ends the message there; nothing lets the host handle it (WM_CLOSE and
    /// WM_COMMAND with IDOK or IDCANCEL give the OK or Cancel command, any
    /// other message gives 0).
    virtual std::optional<window::MessageResult> windowProcedure(HtmlDialog& dialog,
                                                                 std::uint32_t message,
                                                                 std::uintptr_t wParam,
                                                                 std::intptr_t lParam) = 0;

    /// The OK command (Enter); `dialog.ok()` is the host's own.
    virtual void onOk(HtmlDialog& dialog) = 0;

    /// The Cancel command (Escape, the close box); `dialog.cancel()` is the host's own.
    virtual void onCancel(HtmlDialog& dialog) = 0;
};

}  // namespace windows::html

/*
 * Implements the dialog host by delegating to one DialogRun that exists only while doModal runs.
 * Every accessor first checks _run and falls back to false, nullptr or 0 when no run is open, so
 * calls before or after the modal run do nothing. doModal creates the run, and a scope guard
 * destroys it on every way out, so the frame goes away and the dialog can be run again.
 * windowProcedure lets the content answer first, then turns close and command messages into the
 * run's OK and Cancel commands.
 */
#include "windows/html/HtmlDialogImpl.h"

#include "windows/html/DialogMessages.h"
#include "windows/html/DialogRun.h"
#include "windows/html/HtmlDialogException.h"
#include "windows/html/ModalResult.h"

namespace windows::html {

namespace {

constexpr std::uintptr_t LOW_WORD = 0xFFFF;

}  // namespace

HtmlDialogImpl::HtmlDialogImpl(const DialogFrame& frame, int page, window::WindowHandle parent,
                               HtmlDialogContent& content, HtmlDialogServices& services)
    : _frame(frame), _page(page), _parent(parent), _content(content), _services(services) {}

HtmlDialogImpl::~HtmlDialogImpl() = default;

int HtmlDialogImpl::doModal() {
    // A second doModal on the same dialog, for example from a handler during its own run, would
    // replace the run under its running loop, so it is refused.
    if (_run) {
        throw HtmlDialogException("The dialog is already open.");
    }
    _run = std::make_unique<DialogRun>(*this);
    // The guard resets _run even when run() throws, so windowHandle, frame and document return 0
    // or nullptr afterwards.
    struct EndRun {
        std::unique_ptr<DialogRun>& run;
        ~EndRun() { run.reset(); }
    } endRun{_run};
    return _run->run();
}

void HtmlDialogImpl::endDialog(int result) {
    if (_run) {
        _run->end(result);
    }
}

void HtmlDialogImpl::ok() {
    // The exchange's result is ignored: the dialog ends with IDOK even when no page answered.
    updateData(ExchangeDirection::FromPage);
    endDialog(IDOK);
}

void HtmlDialogImpl::cancel() { endDialog(IDCANCEL); }

bool HtmlDialogImpl::updateData(ExchangeDirection direction) {
    return _run ? _run->exchange(direction) : false;
}

HtmlDocument* HtmlDialogImpl::document() { return _run ? _run->document() : nullptr; }

window::WindowHandle HtmlDialogImpl::windowHandle() const { return _run ? _run->handle() : 0; }

void HtmlDialogImpl::setWindowText(const std::string& text) {
    if (_run) {
        gtk_window_set_title(_run->window(), text.c_str());
    }
}

GtkWindow* HtmlDialogImpl::frame() { return _run ? _run->window() : nullptr; }

window::MessageResult HtmlDialogImpl::windowProcedure(std::uint32_t message, std::uintptr_t wParam,
                                                      std::intptr_t lParam) {
    // Any result from the content ends the message here, so the host's close and command handling
    // below runs only when the content returns nothing.
    if (const auto result = _content.windowProcedure(*this, message, wParam, lParam)) {
        return *result;
    }
    if (!_run) {
        return 0;
    }
    // Only the low word of wParam is the command id: a wParam of 0x10000 plus IDCANCEL masks to
    // IDCANCEL and still gives the Cancel command.
    if (message == WM_CLOSE || (message == WM_COMMAND && (wParam & LOW_WORD) == IDCANCEL)) {
        _run->cancelCommand();
    } else if (message == WM_COMMAND && (wParam & LOW_WORD) == IDOK) {
        _run->okCommand();
    }
    return 0;
}

void HtmlDialogImpl::show(window::ShowCommand command) {
    if (_run) {
        _run->show(command);
    }
}

void HtmlDialogImpl::bringToForeground() {
    if (_run) {
        gtk_window_present(_run->window());
    }
}

WebKitWebView* HtmlDialogImpl::webView() { return _run ? _run->view() : nullptr; }

int HtmlDialogImpl::completedLoads() const { return _run ? _run->completedLoads() : 0; }

}  // namespace windows::html

#pragma once

#include <memory>
#include <optional>
#include <string>

#include "windows/html/DialogFrame.h"
#include "windows/html/HtmlDialog.h"
#include "windows/html/HtmlDialogContent.h"
#include "windows/html/HtmlDialogServices.h"
#include "windows/window/Window.h"

typedef struct _GtkWidget GtkWidget;
typedef struct _WebKitWebView WebKitWebView;

namespace windows::html {

class DialogRun;

/// HtmlDialog on GTK 3 and WebKitGTK: a GtkDialog whose content area is one
/// WebKitWebView, run with gtk_dialog_run. The page is
/// res://zoduzidudodirave.exe/<page>; links stay within res: (http, https
/// and mailto go to the LinkOpener and the dialog stays); F5 and the refresh
/// key never reload, the right button shows no menu; Enter is the OK and
/// Escape and the close box the Cancel command of the content. A dialog over
/// a parent HTML dialog shares the parent's web process.
///
/// The frame exists only while doModal runs, so a dialog can be run again.
/// The content, the services and the parent are not owned.
class HtmlDialogImpl : public HtmlDialog, public window::Window {
public:
    /// `parent` is the handle of the owner window (0 for none).
    HtmlDialogImpl(const DialogFrame& frame, int page, window::WindowHandle parent,
                   HtmlDialogContent& content, HtmlDialogServices& services);
    ~HtmlDialogImpl() override;

    HtmlDialogImpl(const HtmlDialogImpl&) = delete;
    HtmlDialogImpl& operator=(const HtmlDialogImpl&) = delete;

    int doModal() override;
    void endDialog(int result) override;
    void ok() override;
    void cancel() override;
    bool updateData(ExchangeDirection direction) override;
    HtmlDocument* document() override;
    window::WindowHandle windowHandle() const override;
    void setWindowText(const std::string& text) override;
    GtkWindow* frame() override;

    window::MessageResult windowProcedure(std::uint32_t message, std::uintptr_t wParam,
                                          std::intptr_t lParam) override;
    void show(window::ShowCommand command) override;
    void bringToForeground() override;

    /// The browser while the modal run lasts (for the test driver), nullptr
    /// before and after.
    WebKitWebView* webView();

    /// How many pages of this run have loaded and been filled (for the test
    /// driver): the event map is bound and the exchange into the page done.
    int completedLoads() const;

private:
    friend class DialogRun;

    DialogFrame _frame;
    int _page;
    window::WindowHandle _parent;
    HtmlDialogContent& _content;
    HtmlDialogServices& _services;
    std::unique_ptr<DialogRun> _run;  // owned: the frame and its browser while doModal runs
};

}  // namespace windows::html

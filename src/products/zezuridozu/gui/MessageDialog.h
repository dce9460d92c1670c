#pragma once

#include <string>

#include "products/zezuridozu/gui/WindowHandle.h"
#include "windows/graphics/IconFromId.h"
#include "windows/graphics/IconHolder.h"
#include "windows/html/HtmlDialogContent.h"
#include "windows/html/HtmlDialogImpl.h"
#include "windows/html/HtmlDialogServices.h"

namespace products::zezuridozu::gui {

/// The message dialog on page 106: a title (the window text), a text, one
/// checkbox with its label, and Ok. The texts reach the page as inner text,
/// never as markup.
class MessageDialog : public windows::html::HtmlDialogContent {
public:
    /// Neither `icons`, `services` nor the parent window is owned.
    MessageDialog(const std::string& title, const std::string& text,
                  const std::string& checkboxLabel, bool initiallyChecked, WindowHandle parent,
                  windows::graphics::IconFromId& icons,
                  windows::html::HtmlDialogServices& services);

    MessageDialog(const MessageDialog&) = delete;
    MessageDialog& operator=(const MessageDialog&) = delete;

    /// Shows the dialog until Ok (IDOK) or until it is closed (IDCANCEL).
    /// Throws windows::html::HtmlDialogException when it cannot be shown.
    int run();

    /// The checkbox as Ok found it; the value given at construction when the
    /// dialog was closed instead.
    bool checked() const { return _checked; }

    std::vector<windows::html::EventBinding> eventMap() override;
    void doDataExchange(windows::html::DataExchange& exchange) override;
    void onOpening(windows::html::HtmlDialog& dialog) override;
    void onDocumentComplete(windows::html::HtmlDialog& dialog) override;
    std::optional<windows::window::MessageResult> windowProcedure(windows::html::HtmlDialog& dialog,
                                                                  std::uint32_t message,
                                                                  std::uintptr_t wParam,
                                                                  std::intptr_t lParam) override;
    void onOk(windows::html::HtmlDialog& dialog) override;
    void onCancel(windows::html::HtmlDialog& dialog) override;

    /// The frame and browser while run() lasts (for tests).
    windows::html::HtmlDialogImpl& host() { return _host; }

private:
    std::string _title;
    std::string _text;
    std::string _checkboxLabel;
    bool _checked;
    windows::graphics::IconHolder _icon;
    windows::html::HtmlDialogImpl _host;  // last: its callbacks use the members above
};

}  // namespace products::zezuridozu::gui

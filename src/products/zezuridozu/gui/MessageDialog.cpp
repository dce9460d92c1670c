/*
 * Supplies the content of the modal message dialog to an HTML dialog host. The constructor stores
 * the texts and the checkbox state and builds the host over the message page, and run() hands
 * control to the host. The host then calls back for events, data exchange, opening, Ok and Cancel.
 * The checkbox state lives in _checked, which data exchange both writes into the page and reads
 * back from it.
 */
#include "products/zezuridozu/gui/MessageDialog.h"

#include "products/zezuridozu/gui/DialogOpening.h"
#include "products/zezuridozu/gui/MessagePage.h"
#include "windows/html/DialogFrame.h"

namespace products::zezuridozu::gui {

using windows::html::HtmlDialog;

MessageDialog::MessageDialog(const std::string& title, const std::string& text,
                             const std::string& checkboxLabel, bool initiallyChecked,
                             WindowHandle parent, windows::graphics::IconFromId& icons,
                             windows::html::HtmlDialogServices& services)
    : _title(title),
      _text(text),
      _checkboxLabel(checkboxLabel),
      _checked(initiallyChecked),
      _host(windows::html::MESSAGE_DIALOG_FRAME, MessagePage::PAGE_RESOURCE, parent, *this,
            services) {
    // Loaded after _host is built; onOpening reads it back from _icon to frame the dialog.
    _icon.setIcon(loadLargeApplicationIcon(icons));
}

int MessageDialog::run() { return _host.doModal(); }

std::vector<windows::html::EventBinding> MessageDialog::eventMap() {
    // Only the Ok button is bound, and it ends the dialog the same way as onOk.
    return {{MessagePage::OK_BUTTON, windows::html::ElementEvent::Click,
             [](HtmlDialog& dialog) { dialog.ok(); }}};
}

void MessageDialog::doDataExchange(windows::html::DataExchange& exchange) {
    // The texts are ours to show; only the checkbox is the user's answer.
    if (exchange.direction() == windows::html::ExchangeDirection::IntoPage) {
        exchange.innerText(MessagePage::TEXT, _text);
        exchange.innerText(MessagePage::CHECKBOX_TEXT, _checkboxLabel);
    }
    // Runs in both directions, so the page's checkbox state is copied back into _checked when the
    // host exchanges out of the page.
    exchange.checked(MessagePage::CHECKBOX, _checked);
}

void MessageDialog::onOpening(HtmlDialog& dialog) {
    dialog.setWindowText(_title);
    showFrameWithIcon(dialog, _icon.getIcon());
}

void MessageDialog::onDocumentComplete(HtmlDialog&) {}

std::optional<windows::window::MessageResult> MessageDialog::windowProcedure(HtmlDialog&,
                                                                             std::uint32_t,
                                                                             std::uintptr_t,
                                                                             std::intptr_t) {
    // No message is handled here: nullopt leaves each one to the host.
    return std::nullopt;
}

void MessageDialog::onOk(HtmlDialog& dialog) { dialog.ok(); }

void MessageDialog::onCancel(HtmlDialog& dialog) { dialog.cancel(); }

}  // namespace products::zezuridozu::gui

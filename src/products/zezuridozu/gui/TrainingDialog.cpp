/*
 * Shows one message for training and returns the user's spam or ordinary answer. The constructor
 * copies everything to show out of TrainingDialogContents into members, and the HTML host pushes
 * them into the page through doDataExchange. Each answering path ends the dialog with IDOK for
 * spam or IDCANCEL otherwise. _answered tells a real answer apart from a dialog merely closed,
 * which also ends with IDCANCEL.
 */
#include "products/zezuridozu/gui/TrainingDialog.h"

#include "products/zezuridozu/gui/DialogOpening.h"
#include "products/zezuridozu/gui/TrainingPage.h"
#include "windows/html/DialogFrame.h"
#include "windows/html/ModalResult.h"

namespace products::zezuridozu::gui {

using windows::html::HtmlDialog;

TrainingDialog::TrainingDialog(windows::com::message::Message& message, double shownValue,
                               WindowHandle parent, windows::graphics::IconFromId& icons,
                               windows::html::HtmlDialogServices& services)
    : _shownValue(shownValue),
      _host(windows::html::TRAINING_DIALOG_FRAME, TrainingPage::PAGE_RESOURCE, parent, *this,
            services) {
    // A temporary: its texts are copied out here, and the dialog keeps no reference to the message
    // afterwards.
    const TrainingDialogContents contents(message, shownValue);
    _to = contents.to();
    _from = contents.from();
    _subject = contents.subject();
    _body = contents.body();
    _attachments = contents.attachments();
    _spamPercentage = contents.spamPercentage();
    _ordinaryPercentage = contents.ordinaryPercentage();
    _icon.setIcon(loadLargeApplicationIcon(icons));
}

int TrainingDialog::run() {
    // Reset so that a second run of the same dialog starts unanswered.
    _answered = false;
    return _host.doModal();
}

std::vector<windows::html::EventBinding> TrainingDialog::eventMap() {
    return {
        {TrainingPage::SPAM_BUTTON, windows::html::ElementEvent::Click,
         [this](HtmlDialog& dialog) { answer(dialog, true); }},
        {TrainingPage::ORDINARY_BUTTON, windows::html::ElementEvent::Click,
         [this](HtmlDialog& dialog) { answer(dialog, false); }},
    };
}

void TrainingDialog::doDataExchange(windows::html::DataExchange& exchange) {
    // Nothing on the page is the user's to change, so only the way in counts;
    // reading the fields back would only risk altering what was shown.
    if (exchange.direction() != windows::html::ExchangeDirection::IntoPage) {
        return;
    }
    exchange.value(TrainingPage::FROM_FIELD, _from);
    exchange.value(TrainingPage::TO_FIELD, _to);
    exchange.value(TrainingPage::SUBJECT_FIELD, _subject);
    exchange.value(TrainingPage::ATTACHMENT_FIELD, _attachments);
    exchange.value(TrainingPage::BODY_FIELD, _body);
    exchange.innerText(TrainingPage::SPAM_PROBABILITY, _spamPercentage);
    exchange.innerText(TrainingPage::ORDINARY_PROBABILITY, _ordinaryPercentage);
}

void TrainingDialog::onOpening(HtmlDialog& dialog) { showFrameWithIcon(dialog, _icon.getIcon()); }

void TrainingDialog::onDocumentComplete(HtmlDialog&) {}

std::optional<windows::window::MessageResult> TrainingDialog::windowProcedure(HtmlDialog&,
                                                                              std::uint32_t,
                                                                              std::uintptr_t,
                                                                              std::intptr_t) {
    return std::nullopt;
}

void TrainingDialog::onOk(HtmlDialog& dialog) {
    // Enter answers by the shown value: 0.7 gives spam (IDOK), while 0.5 and below give ordinary
    // (IDCANCEL).
    answer(dialog, TrainingDialogContents::enterAnswersSpam(_shownValue));
}

// Closing without an answer leaves _answered false.
void TrainingDialog::onCancel(HtmlDialog& dialog) { dialog.cancel(); }

// Shared by both picture buttons and by Enter: it records that an answer was given and maps spam
// to IDOK and ordinary to IDCANCEL.
void TrainingDialog::answer(HtmlDialog& dialog, bool spam) {
    _answered = true;
    dialog.endDialog(spam ? windows::html::IDOK : windows::html::IDCANCEL);
}

}  // namespace products::zezuridozu::gui

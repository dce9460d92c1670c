#pragma once

#include <string>

#include "products/zezuridozu/gui/TrainingDialogContents.h"
#include "products/zezuridozu/gui/WindowHandle.h"
#include "windows/graphics/IconFromId.h"
#include "windows/graphics/IconHolder.h"
#include "windows/html/HtmlDialogContent.h"
#include "windows/html/HtmlDialogImpl.h"
#include "windows/html/HtmlDialogServices.h"

namespace products::zezuridozu::gui {

/// The training dialog: one message (From, To, Subject, attachment names,
/// text body) and the filter's opinion as two percentages, answered with the
/// Spam or the Ordinary picture button on page 105. Mail texts reach the page
/// only as values and inner text, never as markup.
class TrainingDialog : public windows::html::HtmlDialogContent {
public:
    /// Reads the message at once (failures reading it propagate) and loads
    /// the application icon. Neither `message`, `icons`, `services` nor the
    /// parent window is owned.
    TrainingDialog(windows::com::message::Message& message, double shownValue, WindowHandle parent,
                   windows::graphics::IconFromId& icons,
                   windows::html::HtmlDialogServices& services);

    TrainingDialog(const TrainingDialog&) = delete;
    TrainingDialog& operator=(const TrainingDialog&) = delete;

    /// Shows the dialog until the user answers or closes it: IDOK for spam,
    /// IDCANCEL for ordinary and for a closed dialog. Throws
    /// windows::html::HtmlDialogException when it cannot be shown.
    int run();

    /// True when the run ended with an answer (a picture button or Enter),
    /// false when the dialog was closed without one.
    bool answered() const { return _answered; }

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
    void answer(windows::html::HtmlDialog& dialog, bool spam);

    double _shownValue;
    std::string _to;
    std::string _from;
    std::string _subject;
    std::string _body;
    std::string _attachments;
    std::string _spamPercentage;
    std::string _ordinaryPercentage;
    windows::graphics::IconHolder _icon;
    bool _answered = false;
    windows::html::HtmlDialogImpl _host;  // last: its callbacks use the members above
};

}  // namespace products::zezuridozu::gui

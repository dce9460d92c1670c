/*
 * Shows the training dialog for one message and returns true only when it closed with IDOK. When
 * the dialog reports no answer, it throws ReviewStopped instead, so the caller can end the whole
 * review.
 */
#include "ReviewPresenter.h"

#include "products/zezuridozu/gui/TrainingDialog.h"
#include "windows/html/ModalResult.h"

namespace tools {

ReviewPresenter::ReviewPresenter(windows::graphics::IconFromId& icons,
                                 windows::html::HtmlDialogServices& services)
    : _icons(icons), _services(services) {}

bool ReviewPresenter::askUser(windows::com::message::Message& message, double spamProbability,
                              products::zezuridozu::gui::WindowHandle parent) {
    products::zezuridozu::gui::TrainingDialog dialog(message, spamProbability, parent, _icons,
                                                     _services);
    const int result = dialog.run();
    if (!dialog.answered()) {
        throw ReviewStopped();
    }
    return result == windows::html::IDOK;
}

}  // namespace tools

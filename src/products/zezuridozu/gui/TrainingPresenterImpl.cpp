#include "products/zezuridozu/gui/TrainingPresenterImpl.h"

#include "products/zezuridozu/gui/TrainingDialog.h"
#include "windows/graphics/IconFromIdException.h"
#include "windows/html/HtmlDialogException.h"
#include "windows/html/ModalResult.h"

namespace products::zezuridozu::gui {

namespace {
constexpr const char* SOURCE_FILE = "products/zezuridozu/gui/TrainingPresenterImpl";
}  // namespace

TrainingPresenterImpl::TrainingPresenterImpl(windows::graphics::IconFromId& icons,
                                             windows::html::HtmlDialogServices& services)
    : _icons(icons), _services(services) {}

bool TrainingPresenterImpl::askUser(windows::com::message::Message& message, double spamProbability,
                                    WindowHandle parent) {
    // Failures reading the message leave here for the request to report; a
    // dialog that cannot be made is this presenter's to report, and then the
    // message counts as not spam.
    try {
        TrainingDialog dialog(message, spamProbability, parent, _icons, _services);
        return dialog.run() == windows::html::IDOK;
    } catch (const windows::html::HtmlDialogException& failure) {
        _services.exceptionReporter.reportException(
            failure, {"TrainingPresenterImpl::askUser", SOURCE_FILE, __LINE__});
    } catch (const windows::graphics::IconFromIdException& failure) {
        _services.exceptionReporter.reportException(
            failure, {"TrainingPresenterImpl::askUser", SOURCE_FILE, __LINE__});
    }
    return false;
}

}  // namespace products::zezuridozu::gui

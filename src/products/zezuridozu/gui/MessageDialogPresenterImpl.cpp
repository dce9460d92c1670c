/*
 * Backs MessageDialogPresenter with the desktop message dialog: show() builds a MessageDialog,
 * runs it modally and turns its result into a MessageDialogAnswer. An icon or dialog failure is
 * reported and answered as a closed dialog.
 */
#include "products/zezuridozu/gui/MessageDialogPresenterImpl.h"

#include "products/zezuridozu/gui/MessageDialog.h"
#include "windows/graphics/IconFromIdException.h"
#include "windows/html/HtmlDialogException.h"
#include "windows/html/ModalResult.h"

namespace products::zezuridozu::gui {

namespace {
// Reported with each failure, together with the method name and line.
constexpr const char* SOURCE_FILE = "products/zezuridozu/gui/MessageDialogPresenterImpl";
}  // namespace

MessageDialogPresenterImpl::MessageDialogPresenterImpl(windows::graphics::IconFromId& icons,
                                                       windows::html::HtmlDialogServices& services)
    : _icons(icons), _services(services) {}

MessageDialogAnswer MessageDialogPresenterImpl::show(const std::string& title,
                                                     const std::string& text,
                                                     const std::string& checkboxLabel,
                                                     bool initiallyChecked, WindowHandle parent) {
    try {
        MessageDialog dialog(title, text, checkboxLabel, initiallyChecked, parent, _icons,
                             _services);
        const bool accepted = dialog.run() == windows::html::IDOK;
        // Only IDOK counts as accepted, and only then is the dialog's checkbox used; Escape or the
        // close box keep the caller's initial value.
        return {accepted, accepted ? dialog.checked() : initiallyChecked};
    } catch (const windows::html::HtmlDialogException& failure) {
        _services.exceptionReporter.reportException(
            failure, {"MessageDialogPresenterImpl::show", SOURCE_FILE, __LINE__});
    } catch (const windows::graphics::IconFromIdException& failure) {
        _services.exceptionReporter.reportException(
            failure, {"MessageDialogPresenterImpl::show", SOURCE_FILE, __LINE__});
    }
    // Reached only after one of the two caught failures; any other exception passes to the caller.
    return {false, initiallyChecked};
}

}  // namespace products::zezuridozu::gui

/*
 * Routes the application's boxes and failure reports to one borrowed MessageBoxPresenter. Each
 * show method gives the caption as the product name plus a suffix, and the two reports build a
 * text for the user to mail and show it as an error. Product name, version and contact keep their
 * start values until setProductInformation, which takes name, version and contact in that order.
 */
#include "windows/window/MessageBoxReporterImpl.h"

#include <cerrno>

#include "platform/errorresources/SystemErrors.h"

namespace windows::window {

// The three message interfaces get their virtual destructors defined here.
ErrorMessage::~ErrorMessage() = default;
SuccessMessage::~SuccessMessage() = default;
InformationMessage::~InformationMessage() = default;

MessageBoxReporterImpl::MessageBoxReporterImpl(MessageBoxPresenter& presenter)
    : _presenter(presenter) {}

void MessageBoxReporterImpl::setProductInformation(const std::string& productName,
                                                   const std::string& version,
                                                   const std::string& contactEmail) {
    _productName = productName;
    _version = version;
    _contactEmail = contactEmail;
}

void MessageBoxReporterImpl::showError(const std::string& text) {
    // Product name "X" gives the caption "X Error".
    _presenter.show(_productName + " Error", text, MessageBoxIcon::Error);
}

void MessageBoxReporterImpl::showSuccess(const std::string& text) {
    _presenter.show(_productName + " Success", text, MessageBoxIcon::Information);
}

void MessageBoxReporterImpl::showInformation(const std::string& text) {
    _presenter.show(_productName + " Information", text, MessageBoxIcon::Information);
}

std::string MessageBoxReporterImpl::buildExceptionReport(
    const exceptions::Exception& exception, const exceptions::CodeLocation& location) const {
    return "An unexpected Exception occured. Please help us to improve this product by e-mailing "
           "us this message.\nYou can press CTRL+C to copy it. E-mail: " +
           _contactEmail + "\n\n" + _productName + " v" + _version + "\n" + exception.getMessage() +
           "\n" + "Method: " + location.method + "\n" + location.file + " (" +
           std::to_string(location.line) + ")";
}

std::string MessageBoxReporterImpl::buildCatchAllReport(const exceptions::CodeLocation& location,
                                                        int errorCode) const {
    // Has no exception message to show; instead the last line is the system text for errorCode,
    // the errno that reportCatchAll saved.
    return "An unexpected ... exception occured. Please help us to improve this product by "
           "e-mailing us this message.\nYou can press CTRL+C to copy it. E-mail: " +
           _contactEmail + "\n\n" + _productName + " v" + _version + "\n" +
           "Method: " + location.method + "\n" + location.file + " (" +
           std::to_string(location.line) + ")\n" +
           platform::errorresources::SystemErrors::map(errorCode);
}

void MessageBoxReporterImpl::reportException(const exceptions::Exception& exception,
                                             const exceptions::CodeLocation& location) {
    showError(buildExceptionReport(exception, location));
}

void MessageBoxReporterImpl::reportCatchAll(const exceptions::CodeLocation& location) {
    const int errorCode = errno;  // first, before anything else can change it
    showError(buildCatchAllReport(location, errorCode));
}

}  // namespace windows::window

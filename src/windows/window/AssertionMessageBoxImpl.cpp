/*
 * Formats failed assertions into an error box text and hands it to the borrowed ErrorMessage.
 * Product name, contact and version keep their built-in start values until setProductInformation
 * replaces them; note that it takes name, contact, version in that order.
 */
#include "windows/window/AssertionMessageBoxImpl.h"

namespace windows::window {

AssertionMessageBoxImpl::AssertionMessageBoxImpl(ErrorMessage& errorMessage)
    : _errorMessage(errorMessage) {}

void AssertionMessageBoxImpl::setProductInformation(const std::string& productName,
                                                    const std::string& contactEmail,
                                                    const std::string& version) {
    _productName = productName;
    _contactEmail = contactEmail;
    _version = version;
}

// The text opens with product name and version (name "X" with version "1.2" gives "X v1.2"), then
// the request to mail it, the configured contact, and the assertion text under its own heading.
std::string AssertionMessageBoxImpl::buildBoxText(const std::string& text) const {
    return _productName + " v" + _version +
           "\nAn assertion failed. This happens when something goes wrong in the program.\n"
           "Please help us to improve our program by emailing us the text in this message box.\n"
           "Press CTRL+C to copy this text. Thank you!\n\nOur email address: " +
           _contactEmail + "\n\n" + _headerLine + "### Assertion ###\n" + text + "\n";
}

// Blocks until the user closes the box, since showError returns only then.
void AssertionMessageBoxImpl::report(const std::string& text) {
    _errorMessage.showError(buildBoxText(text));
}

std::string AssertionMessageBoxImpl::getContactAddress() const { return SUPPORT_ADDRESS; }

}  // namespace windows::window

#pragma once

#include <string>

#include "exceptions/AssertionReporter.h"
#include "windows/window/ErrorMessage.h"

namespace windows::window {

/// Shows failed assertions as error boxes while start-up has it installed.
class AssertionMessageBoxImpl : public exceptions::AssertionReporter {
public:
    /// The support address reports ask the user to write to.
    static constexpr const char* SUPPORT_ADDRESS = "support@zorbel.example";

    /// The error box is not owned.
    explicit AssertionMessageBoxImpl(ErrorMessage& errorMessage);

    AssertionMessageBoxImpl(const AssertionMessageBoxImpl&) = delete;
    AssertionMessageBoxImpl& operator=(const AssertionMessageBoxImpl&) = delete;

    /// Replaces the start values with the configuration's.
    void setProductInformation(const std::string& productName, const std::string& contactEmail,
                               const std::string& version);

    void report(const std::string& text) override;

    /// The built-in support address, whatever the configuration says.
    std::string getContactAddress() const override;

    /// The text the box shows for one report.
    std::string buildBoxText(const std::string& text) const;

private:
    ErrorMessage& _errorMessage;
    std::string _headerLine;
    std::string _productName = "Spam Filter";
    std::string _contactEmail = SUPPORT_ADDRESS;
    std::string _version = "?";
};

}  // namespace windows::window

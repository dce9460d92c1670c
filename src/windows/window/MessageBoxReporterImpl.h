#pragma once

#include <string>

#include "windows/window/CatchAllReporter.h"
#include "windows/window/ErrorMessage.h"
#include "windows/window/ExceptionReporter.h"
#include "windows/window/InformationMessage.h"
#include "windows/window/MessageBoxPresenter.h"
#include "windows/window/SuccessMessage.h"

namespace windows::window {

/// The application's message boxes and its exception reports. Captions are
/// the product name and " Error", " Success" or " Information".
class MessageBoxReporterImpl : public ErrorMessage,
                               public SuccessMessage,
                               public InformationMessage,
                               public CatchAllReporter,
                               public ExceptionReporter {
public:
    /// Start values until the configuration is read.
    static constexpr const char* INITIAL_PRODUCT_NAME = "Spam Filter";
    static constexpr const char* INITIAL_VERSION = "vX.X";
    static constexpr const char* INITIAL_CONTACT = "See homepage";

    /// The presenter is not owned.
    explicit MessageBoxReporterImpl(MessageBoxPresenter& presenter);

    MessageBoxReporterImpl(const MessageBoxReporterImpl&) = delete;
    MessageBoxReporterImpl& operator=(const MessageBoxReporterImpl&) = delete;

    /// Replaces the start values with the configuration's.
    void setProductInformation(const std::string& productName, const std::string& version,
                               const std::string& contactEmail);

    void showError(const std::string& text) override;
    void showSuccess(const std::string& text) override;
    void showInformation(const std::string& text) override;
    void reportCatchAll(const exceptions::CodeLocation& location) override;
    void reportException(const exceptions::Exception& exception,
                         const exceptions::CodeLocation& location) override;

    /// The texts the two reports show, as built for the box.
    std::string buildExceptionReport(const exceptions::Exception& exception,
                                     const exceptions::CodeLocation& location) const;
    std::string buildCatchAllReport(const exceptions::CodeLocation& location, int errorCode) const;

private:
    MessageBoxPresenter& _presenter;
    std::string _productName = INITIAL_PRODUCT_NAME;
    std::string _version = INITIAL_VERSION;
    std::string _contactEmail = INITIAL_CONTACT;
};

}  // namespace windows::window

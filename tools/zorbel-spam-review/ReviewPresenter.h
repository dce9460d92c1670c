#pragma once

#include <stdexcept>

#include "products/zezuridozu/gui/TrainingPresenter.h"
#include "windows/graphics/IconFromId.h"
#include "windows/html/HtmlDialogServices.h"

namespace tools {

/// The user closed the training dialog without answering: the review ends
/// there, and the message it showed teaches nothing.
class ReviewStopped : public std::runtime_error {
public:
    ReviewStopped() : std::runtime_error("the training dialog was closed without an answer") {}
};

/// The training dialog for a review of messages on file. Unlike the
/// program's presenter, a dialog closed without an answer does not count as
/// "not spam": sorting mail by hand, closing the window means stop.
class ReviewPresenter : public products::zezuridozu::gui::TrainingPresenter {
public:
    /// Neither the icons nor the services are owned.
    ReviewPresenter(windows::graphics::IconFromId& icons,
                    windows::html::HtmlDialogServices& services);

    /// Throws ReviewStopped when the dialog was closed without an answer,
    /// and windows::html::HtmlDialogException when it cannot be shown.
    bool askUser(windows::com::message::Message& message, double spamProbability,
                 products::zezuridozu::gui::WindowHandle parent) override;

private:
    windows::graphics::IconFromId& _icons;
    windows::html::HtmlDialogServices& _services;
};

}  // namespace tools

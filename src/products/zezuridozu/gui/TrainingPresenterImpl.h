#pragma once

#include "products/zezuridozu/gui/TrainingPresenter.h"
#include "windows/graphics/IconFromId.h"
#include "windows/html/HtmlDialogServices.h"

namespace products::zezuridozu::gui {

/// TrainingPresenter over the training dialog on the desktop. Neither the
/// icons nor the services are owned.
class TrainingPresenterImpl : public TrainingPresenter {
public:
    TrainingPresenterImpl(windows::graphics::IconFromId& icons,
                          windows::html::HtmlDialogServices& services);

    TrainingPresenterImpl(const TrainingPresenterImpl&) = delete;
    TrainingPresenterImpl& operator=(const TrainingPresenterImpl&) = delete;

    /// A dialog that cannot be shown is reported through the services'
    /// exception reporter and answers false.
    bool askUser(windows::com::message::Message& message, double spamProbability,
                 WindowHandle parent) override;

private:
    windows::graphics::IconFromId& _icons;
    windows::html::HtmlDialogServices& _services;
};

}  // namespace products::zezuridozu::gui

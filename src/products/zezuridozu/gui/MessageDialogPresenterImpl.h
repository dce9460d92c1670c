#pragma once

#include "products/zezuridozu/gui/MessageDialogPresenter.h"
#include "windows/graphics/IconFromId.h"
#include "windows/html/HtmlDialogServices.h"

namespace products::zezuridozu::gui {

/// MessageDialogPresenter over the message dialog on the desktop. Neither
/// the icons nor the services are owned.
class MessageDialogPresenterImpl : public MessageDialogPresenter {
public:
    MessageDialogPresenterImpl(windows::graphics::IconFromId& icons,
                               windows::html::HtmlDialogServices& services);

    MessageDialogPresenterImpl(const MessageDialogPresenterImpl&) = delete;
    MessageDialogPresenterImpl& operator=(const MessageDialogPresenterImpl&) = delete;

    /// A dialog that cannot be shown is reported through the services'
    /// exception reporter and counts as closed.
    MessageDialogAnswer show(const std::string& title, const std::string& text,
                             const std::string& checkboxLabel, bool initiallyChecked,
                             WindowHandle parent) override;

private:
    windows::graphics::IconFromId& _icons;
    windows::html::HtmlDialogServices& _services;
};

}  // namespace products::zezuridozu::gui

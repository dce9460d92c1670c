#pragma once

#include <string>

#include "products/zezuridozu/gui/WindowHandle.h"

namespace products::zezuridozu::gui {

/// How the user left the message dialog.
struct MessageDialogAnswer {
    bool accepted = false;  ///< closed with Ok (not Escape or the close box)
    bool checked = false;   ///< the checkbox as it was left
};

/// Shows the modal message dialog: a title, a text, one checkbox and Ok.
class MessageDialogPresenter {
public:
    virtual ~MessageDialogPresenter();

    /// Runs the dialog over `parent` until the user closes it. When it is not
    /// accepted, `checked` is `initiallyChecked`.
    virtual MessageDialogAnswer show(const std::string& title, const std::string& text,
                                     const std::string& checkboxLabel, bool initiallyChecked,
                                     WindowHandle parent) = 0;
};

}  // namespace products::zezuridozu::gui

/*
 * Stands in for the message dialog: each show is counted, its arguments are kept in the last*
 * fields and the preset answer is returned.
 */
#pragma once

#include <string>

#include "products/zezuridozu/gui/MessageDialogPresenter.h"

namespace tests::fakes {

/// The message dialog as a script: returns `answer` and keeps what it showed.
class ScriptedMessageDialogPresenter : public products::zezuridozu::gui::MessageDialogPresenter {
public:
    // Only the latest call's arguments are kept; earlier ones are overwritten, and shown gives the
    // call count.
    products::zezuridozu::gui::MessageDialogAnswer show(
        const std::string& title, const std::string& text, const std::string& checkboxLabel,
        bool initiallyChecked, products::zezuridozu::gui::WindowHandle parent) override {
        ++shown;
        lastTitle = title;
        lastText = text;
        lastLabel = checkboxLabel;
        lastInitiallyChecked = initiallyChecked;
        lastParent = parent;
        return answer;
    }

    // Returned unchanged by every show; set it before the code under test runs.
    products::zezuridozu::gui::MessageDialogAnswer answer;
    int shown = 0;
    std::string lastTitle, lastText, lastLabel;
    bool lastInitiallyChecked = false;
    products::zezuridozu::gui::WindowHandle lastParent = 0;
};

}  // namespace tests::fakes

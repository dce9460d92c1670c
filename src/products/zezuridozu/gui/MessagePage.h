#pragma once

namespace products::zezuridozu::gui {

/// The message dialog's page and the ids of its elements (the frame is
/// windows::html::MESSAGE_DIALOG_FRAME).
struct MessagePage {
    static constexpr int PAGE_RESOURCE = 106;

    static constexpr const char* TEXT = "MESSAGE_TEXT";
    static constexpr const char* CHECKBOX = "MESSAGE_CHECKBOX";
    static constexpr const char* CHECKBOX_TEXT = "MESSAGE_CHECKBOX_TEXT";
    static constexpr const char* OK_BUTTON = "MESSAGE_BUTTON_OK";
};

}  // namespace products::zezuridozu::gui

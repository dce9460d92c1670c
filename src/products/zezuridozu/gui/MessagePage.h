#pragma once

namespace products::zezuridozu::gui {

/// The message dialog's frame, page and the ids of the page's elements.
struct MessagePage {
    static constexpr int FRAME_RESOURCE = 158;
    static constexpr int PAGE_RESOURCE = 106;

    static constexpr const char* TEXT = "MESSAGE_TEXT";
    static constexpr const char* CHECKBOX = "MESSAGE_CHECKBOX";
    static constexpr const char* CHECKBOX_TEXT = "MESSAGE_CHECKBOX_TEXT";
    static constexpr const char* OK_BUTTON = "MESSAGE_BUTTON_OK";
};

}  // namespace products::zezuridozu::gui

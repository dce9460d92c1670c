#pragma once

namespace products::zezuridozu::gui {

/// The training dialog's frame, page and the ids of the page's elements.
struct TrainingPage {
    static constexpr int FRAME_RESOURCE = 103;
    static constexpr int PAGE_RESOURCE = 105;
    static constexpr const char* CAPTION = "Filter training - is this e-mail a spam?";

    static constexpr const char* FROM_FIELD = "SPAM_DIALOG_FROM_FIELD";
    static constexpr const char* TO_FIELD = "SPAM_DIALOG_TO_FIELD";
    static constexpr const char* SUBJECT_FIELD = "SPAM_DIALOG_SUBJECT_FIELD";
    static constexpr const char* ATTACHMENT_FIELD = "SPAM_DIALOG_ATTACHMENT_FIELD";
    static constexpr const char* BODY_FIELD = "SPAM_DIALOG_BODY_FIELD";
    static constexpr const char* SPAM_BUTTON = "SPAM_DIALOG_SPAM_BUTTON";
    static constexpr const char* ORDINARY_BUTTON = "SPAM_DIALOG_ORDINARY_BUTTON";
    static constexpr const char* SPAM_PROBABILITY = "SPAM_DIALOG_SPAM_PROBABILITY";
    static constexpr const char* ORDINARY_PROBABILITY = "SPAM_DIALOG_ORDINARY_PROBABILITY";
};

}  // namespace products::zezuridozu::gui

/*
 * Names the resource and the element ids of the training dialog's page.
 */
#pragma once

namespace products::zezuridozu::gui {

/// The training dialog's page and the ids of its elements (the frame is
/// windows::html::TRAINING_DIALOG_FRAME).
struct TrainingPage {
    // Resource id of the page the dialog loads.
    static constexpr int PAGE_RESOURCE = 105;

    // Each id names an element in the page, so it must match the page's markup exactly, case
    // included.
    static constexpr const char* FROM_FIELD = "SPAM_DIALOG_FROM_FIELD";
    static constexpr const char* TO_FIELD = "SPAM_DIALOG_TO_FIELD";
    static constexpr const char* SUBJECT_FIELD = "SPAM_DIALOG_SUBJECT_FIELD";
    static constexpr const char* ATTACHMENT_FIELD = "SPAM_DIALOG_ATTACHMENT_FIELD";
    static constexpr const char* BODY_FIELD = "SPAM_DIALOG_BODY_FIELD";
    // The two answer buttons.
    static constexpr const char* SPAM_BUTTON = "SPAM_DIALOG_SPAM_BUTTON";
    static constexpr const char* ORDINARY_BUTTON = "SPAM_DIALOG_ORDINARY_BUTTON";
    // The elements that show the two percentage texts.
    static constexpr const char* SPAM_PROBABILITY = "SPAM_DIALOG_SPAM_PROBABILITY";
    static constexpr const char* ORDINARY_PROBABILITY = "SPAM_DIALOG_ORDINARY_PROBABILITY";
};

}  // namespace products::zezuridozu::gui

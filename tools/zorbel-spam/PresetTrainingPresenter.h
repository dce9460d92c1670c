#pragma once

#include "products/zezuridozu/gui/TrainingPresenter.h"

namespace tools {

/// Stands in for the user at the training dialog: gives the answer it was
/// told to give (the true label in an evaluation).
class PresetTrainingPresenter : public products::zezuridozu::gui::TrainingPresenter {
public:
    /// The answer to the next questions: spam or not.
    void setAnswer(bool spam) { _answer = spam; }

    bool askUser(windows::com::message::Message&, double,
                 products::zezuridozu::gui::WindowHandle) override {
        return _answer;
    }

private:
    bool _answer = false;
};

}  // namespace tools

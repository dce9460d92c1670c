#pragma once

#include <functional>
#include <string>
#include <vector>

#include "products/zezuridozu/gui/TrainingPresenter.h"

namespace tests::fakes {

/// The training dialog as a script: answers with `answer` and remembers what
/// it was shown. `onAsk`, when set, runs first (for instance to throw or to
/// read the message as the real dialog does).
class ScriptedTrainingPresenter : public products::zezuridozu::gui::TrainingPresenter {
public:
    struct Question {
        double shownValue;
        products::zezuridozu::gui::WindowHandle parent;
        std::wstring subject;
    };

    bool askUser(windows::com::message::Message& message, double spamProbability,
                 products::zezuridozu::gui::WindowHandle parent) override {
        if (onAsk) {
            onAsk(message);
        }
        questions.push_back({spamProbability, parent, message.getSubject()});
        return answer;
    }

    bool answer = false;
    std::function<void(windows::com::message::Message&)> onAsk;
    std::vector<Question> questions;
};

}  // namespace tests::fakes

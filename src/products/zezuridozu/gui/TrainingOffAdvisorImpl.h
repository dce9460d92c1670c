#pragma once

#include "products/zezuridozu/gui/MessageDialogPresenter.h"
#include "products/zezuridozu/gui/TrainingOffAdvisor.h"

namespace products::zezuridozu::gui {

/// TrainingOffAdvisor over the message dialog (not owned).
class TrainingOffAdvisorImpl : public TrainingOffAdvisor {
public:
    /// Messages each store must hold before training counts as mature.
    static constexpr std::uint32_t MATURE_MESSAGE_COUNT = 100;
    static constexpr const char* CAPTION = "Filter Development";

    /// `mature` is the flag start-up computed from the loaded stores.
    TrainingOffAdvisorImpl(MessageDialogPresenter& dialog, bool mature);

    TrainingOffAdvisorImpl(const TrainingOffAdvisorImpl&) = delete;
    TrainingOffAdvisorImpl& operator=(const TrainingOffAdvisorImpl&) = delete;

    bool isTrainingMature() const override;
    bool evaluate(std::uint32_t goodMessages, std::uint32_t spamMessages) override;
    bool askToTurnTrainingOff(const std::string& text, const std::string& question,
                              bool initiallyTicked, WindowHandle parent) override;

private:
    MessageDialogPresenter& _dialog;
    bool _mature;
};

}  // namespace products::zezuridozu::gui

/*
 * Decides training maturity from the two message counts and asks the user, through a message
 * dialog it does not own, whether to switch training off.
 */
#include "products/zezuridozu/gui/TrainingOffAdvisorImpl.h"

namespace products::zezuridozu::gui {

TrainingOffAdvisorImpl::TrainingOffAdvisorImpl(MessageDialogPresenter& dialog, bool mature)
    : _dialog(dialog), _mature(mature) {}

bool TrainingOffAdvisorImpl::isTrainingMature() const { return _mature; }

bool TrainingOffAdvisorImpl::evaluate(std::uint32_t goodMessages, std::uint32_t spamMessages) {
    // Both counts must reach the threshold, so 150 good and 99 spam give false; a later evaluation
    // with lower counts clears the flag again.
    _mature = goodMessages >= MATURE_MESSAGE_COUNT && spamMessages >= MATURE_MESSAGE_COUNT;
    return _mature;
}

bool TrainingOffAdvisorImpl::askToTurnTrainingOff(const std::string& text,
                                                  const std::string& question, bool initiallyTicked,
                                                  WindowHandle parent) {
    const MessageDialogAnswer answer =
        _dialog.show(CAPTION, text, question, initiallyTicked, parent);
    // A ticked box on a dismissed dialog still answers false.
    return answer.accepted && answer.checked;
}

}  // namespace products::zezuridozu::gui

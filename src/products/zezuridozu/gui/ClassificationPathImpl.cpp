/*
 * Parses the raw message, empties its attachments, tokenises the rewritten text and judges the
 * tokens against the stores. It then either asks the user, training the stores with the answer, or
 * takes the category as the verdict.
 */
#include "products/zezuridozu/gui/ClassificationPathImpl.h"

#include "util/spam/TokenJudgement.h"
#include "windows/com/message/MessageImpl.h"

namespace products::zezuridozu::gui {

namespace {

/// Attachment content says nothing a filter can learn from and can be
/// megabytes long; what is tokenised is the message with its attachments
/// reduced to their headers.
std::string textToTokenize(windows::com::message::Message& message) {
    // emptyAttachments changes the message itself, so it must come before getMessageStream; the
    // dialog later shows the same changed message.
    message.emptyAttachments();
    return message.getMessageStream();
}

// TRAINING_MODE_ALWAYS asks on every message and TRAINING_MODE_AUTOMATIC only on Uncertain ones;
// any other mode never asks.
bool dialogWanted(int trainingMode, util::spam::SpamCategory category) {
    return trainingMode == TRAINING_MODE_ALWAYS ||
           (trainingMode == TRAINING_MODE_AUTOMATIC &&
            category == util::spam::SpamCategory::Uncertain);
}

}  // namespace

ClassificationPathImpl::ClassificationPathImpl(const util::spam::MessageTokenizer& tokenizer,
                                               util::spam::SpamTokenDatabases& databases,
                                               const util::spam::BayersianSpamAnalyser& analyser,
                                               TrainingPresenter& presenter)
    : _tokenizer(tokenizer), _databases(databases), _analyser(analyser), _presenter(presenter) {}

// Takes the same steps classify starts with, so its tokens match those classify judges.
std::vector<std::string> ClassificationPathImpl::tokenizeMessage(
    std::string_view messageBytes) const {
    windows::com::message::MessageImpl message(messageBytes);
    return _tokenizer.tokenize(textToTokenize(message));
}

ClassificationOutcome ClassificationPathImpl::classify(std::string_view messageBytes,
                                                       const ClassificationSettings& settings,
                                                       WindowHandle parent) {
    // Kept alive past tokenising because the dialog shows it.
    windows::com::message::MessageImpl message(messageBytes);
    const std::vector<std::string> tokens = _tokenizer.tokenize(textToTokenize(message));

    util::spam::TokenJudgement judgement =
        util::spam::judgeTokens(_databases, _analyser, tokens, settings.spamSensitivityMode, true);
    ClassificationOutcome outcome;
    outcome.thresholds = judgement.thresholds;
    outcome.probability = judgement.probability;
    outcome.category = judgement.category;
    // Moved, since judgement is not used afterwards.
    outcome.evidence = std::move(judgement.evidence);

    if (dialogWanted(settings.trainingMode, outcome.category)) {
        // The dialog shows the same message whose tokens were judged, its
        // attachments already emptied.
        outcome.askedUser = true;
        // The user's answer is the verdict, whatever the category was.
        outcome.verdictSpam = _presenter.askUser(
            message, outcome.thresholds.displayedValue(outcome.probability), parent);
        // Trains with the very tokens that were judged; an exception here reaches the caller after
        // the dialog closed.
        _databases.train(tokens, outcome.verdictSpam);
    } else {
        // Without a dialog, only Spam counts as spam; for example an Uncertain message in a mode
        // that does not ask gets verdictSpam false and reply 1.
        outcome.verdictSpam = outcome.category == util::spam::SpamCategory::Spam;
    }
    return outcome;
}

}  // namespace products::zezuridozu::gui

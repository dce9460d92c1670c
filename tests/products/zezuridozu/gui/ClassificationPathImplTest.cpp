/*
 * Tests ClassificationPathImpl over an in-memory engine and a scripted presenter that records each
 * question and returns a preset answer. Each test optionally trains the engine's good and spam
 * stores, then calls classify with a training mode, a sensitivity and a parent window. It checks
 * the outcome's probability, category and reply, whether the user was asked, and how many messages
 * each store holds afterwards, since a user's answer is trained into one store. The recording
 * assertion reporter keeps every failed assertion expression so that a test can check which ones
 * fired.
 */
#include "products/zezuridozu/gui/ClassificationPathImpl.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "fakes/RecordingAssertionReporter.h"
#include "fakes/ScriptedTrainingPresenter.h"
#include "support/Corpora.h"
#include "support/InMemoryEngine.h"

namespace {

using products::zezuridozu::gui::ClassificationPathImpl;
using products::zezuridozu::gui::ClassificationSettings;
using products::zezuridozu::gui::REPLY_NOT_SPAM;
using products::zezuridozu::gui::REPLY_SPAM;
using products::zezuridozu::gui::TRAINING_MODE_ALWAYS;
using products::zezuridozu::gui::TRAINING_MODE_AUTOMATIC;
using products::zezuridozu::gui::TRAINING_MODE_OFF;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using util::spam::SpamCategory;

// Parent window handle for every classify call; the first test checks that it reaches the question
// unchanged.
constexpr products::zezuridozu::gui::WindowHandle MAIN_WINDOW = 7;

// Its words never occur in HAMMY, so after training the two messages fall on opposite sides of the
// thresholds.
const std::string SPAMMY =
    "From: seller@pills.example\nTo: you@example.net\nSubject: cheap pills\n\n"
    "cheap pills viagra casino cheap pills viagra casino\n";
// Its subject is the one the first test expects the presenter to receive.
const std::string HAMMY =
    "From: alice@example.org\nTo: bob@example.net\nSubject: meeting minutes\n\n"
    "meeting minutes release changelog meeting minutes release\n";

class ClassificationPathImplTest : public testing::Test {
protected:
    /// Trains both stores with `count` messages of a clear kind each.
    void trainClearly(int count) {
        // Each pass adds one message to each store, so a count of n leaves n good and n spam
        // messages.
        for (int index = 0; index < count; ++index) {
            engine.databases.train(path.tokenizeMessage(HAMMY), false);
            engine.databases.train(path.tokenizeMessage(SPAMMY), true);
        }
    }

    // Total training across both stores; comparing it before and after classify shows whether
    // classify trained anything.
    std::uint32_t trainedMessages() {
        return engine.good.getNumberOfMessages() + engine.spam.getNumberOfMessages();
    }

    tests::fakes::RecordingAssertionReporter assertions;
    tests::support::InMemoryEngine engine;
    tests::fakes::ScriptedTrainingPresenter presenter;
    // Holds references to the engine's parts and to the presenter, so it is declared after them
    // and is constructed after them.
    ClassificationPathImpl path{engine.tokenizer, engine.databases, engine.analyser, presenter};
};

TEST_F(ClassificationPathImplTest, FreshStoresAskInModesAlwaysAndAutomaticAndAnswerOneWhenOff) {
    struct Row {
        const char* name;
        int trainingMode;
        bool answer;
        bool asked;
        long reply;
    };
    // Mode 3 matches no named mode and is expected to behave like TRAINING_MODE_OFF.
    const Row rows[] = {
        {"always, user says spam", TRAINING_MODE_ALWAYS, true, true, REPLY_SPAM},
        {"automatic, uncertain, user says good", TRAINING_MODE_AUTOMATIC, false, true,
         REPLY_NOT_SPAM},
        {"off never asks", TRAINING_MODE_OFF, true, false, REPLY_NOT_SPAM},
        {"unknown mode never asks", 3, true, false, REPLY_NOT_SPAM},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new engine and presenter for each row, so training from a user's answer in one row
        // cannot move the next row's probability off 0.5.
        tests::support::InMemoryEngine fresh;
        tests::fakes::ScriptedTrainingPresenter user;
        user.answer = row.answer;
        ClassificationPathImpl freshPath(fresh.tokenizer, fresh.databases, fresh.analyser, user);
        // The second setting is the sensitivity; 1 is accepted here, while the last test shows
        // that 2 is rejected.
        const auto outcome =
            freshPath.classify(HAMMY, ClassificationSettings{row.trainingMode, 1}, MAIN_WINDOW);
        EXPECT_EQ(outcome.probability, 0.5);
        EXPECT_EQ(outcome.category, SpamCategory::Uncertain);
        EXPECT_EQ(outcome.askedUser, row.asked);
        EXPECT_EQ(outcome.reply(), row.reply);
        // ASSERT rather than EXPECT, so that questions[0] is never read when nothing was asked.
        ASSERT_EQ(user.questions.size(), row.asked ? 1u : 0u);
        if (row.asked) {
            EXPECT_EQ(user.questions[0].shownValue, 0.5);
            EXPECT_EQ(user.questions[0].parent, MAIN_WINDOW);
            EXPECT_EQ(user.questions[0].subject, L"meeting minutes");
            // The answer trained exactly one store, the one the user chose.
            EXPECT_EQ(fresh.spam.getNumberOfMessages(), row.answer ? 1u : 0u);
            EXPECT_EQ(fresh.good.getNumberOfMessages(), row.answer ? 0u : 1u);
        } else {
            EXPECT_EQ(fresh.good.getNumberOfMessages() + fresh.spam.getNumberOfMessages(), 0u);
        }
    }
}

TEST_F(ClassificationPathImplTest, TrainedStoresAnswerClearMessagesWithoutAsking) {
    // 120 messages in each store, 240 in total.
    trainClearly(120);
    const std::uint32_t before = trainedMessages();
    for (const int mode : {TRAINING_MODE_AUTOMATIC, TRAINING_MODE_OFF}) {
        SCOPED_TRACE(mode);
        const auto spam = path.classify(SPAMMY, {mode, 1}, MAIN_WINDOW);
        EXPECT_EQ(spam.category, SpamCategory::Spam);
        EXPECT_EQ(spam.reply(), REPLY_SPAM);
        EXPECT_FALSE(spam.evidence.features.empty());
        const auto good = path.classify(HAMMY, {mode, 1}, MAIN_WINDOW);
        EXPECT_EQ(good.category, SpamCategory::Good);
        EXPECT_EQ(good.reply(), REPLY_NOT_SPAM);
    }
    EXPECT_THAT(presenter.questions, IsEmpty());
    // Neither mode trained anything, because no question was asked.
    EXPECT_EQ(trainedMessages(), before);

    // Mode "always" asks even here and shows the stretched value, above 1 for p > S.
    presenter.answer = false;
    const auto asked = path.classify(SPAMMY, {TRAINING_MODE_ALWAYS, 1}, MAIN_WINDOW);
    ASSERT_EQ(presenter.questions.size(), 1u);
    EXPECT_DOUBLE_EQ(presenter.questions[0].shownValue,
                     asked.thresholds.displayedValue(asked.probability));
    EXPECT_GT(presenter.questions[0].shownValue, 1.0);
    EXPECT_EQ(asked.reply(), REPLY_NOT_SPAM);  // the user's answer wins
    // 120 from trainClearly plus the one message the user's answer added.
    EXPECT_EQ(engine.good.getNumberOfMessages(), 121u);
}

TEST_F(ClassificationPathImplTest, AttachmentContentIsNeitherTokenisedNorShown) {
    const std::string mixed = tests::support::corpusMessage("attachments/mixed.eml");
    const auto tokens = path.tokenizeMessage(mixed);
    // Tokens keep their punctuation, so "Ivan," is one token.
    EXPECT_THAT(tokens, testing::Contains("Ivan,"));
    EXPECT_THAT(tokens, testing::Contains("report.pdf"));
    EXPECT_THAT(tokens, Not(testing::Contains("attachedwordzzz")));

    std::string shownStream;
    // Captures the raw stream of the message handed to the dialog.
    presenter.onAsk = [&](windows::com::message::Message& message) {
        shownStream = message.getMessageStream();
    };
    path.classify(mixed, {TRAINING_MODE_ALWAYS, 1}, MAIN_WINDOW);
    EXPECT_THAT(shownStream, HasSubstr("filename=\"report.pdf\""));
    // The shown stream keeps the attachment's header but not the checked body text.
    EXPECT_THAT(shownStream, Not(HasSubstr("JVBERi0x")));
    // Mode "always" trained the good store, so its token counts show exactly what was tokenised.
    EXPECT_EQ(engine.good.getTokenCount("attachedwordzzz"), 0u);
    EXPECT_EQ(engine.good.getTokenCount("Ivan,"), 1u);
}

TEST_F(ClassificationPathImplTest, UnknownSensitivityReportsAndJudgesAsSensitive) {
    // Sensitivity 2 is out of range: the path reports two failed checks and then uses the
    // high-sensitivity spam threshold.
    const auto outcome = path.classify(HAMMY, {TRAINING_MODE_OFF, 2}, MAIN_WINDOW);
    EXPECT_THAT(assertions.expressions(),
                testing::ElementsAre(
                    "_spamSensitivityMode < AdvancedConstants::SPAM_SENSITIVITY_MAX", "false"));
    EXPECT_EQ(outcome.thresholds.spamThreshold, util::spam::HIGH_SENSITIVITY_SPAM_THRESHOLD);
}

}  // namespace

/*
 * Drives TrainingOffAdvisorImpl against a scripted message-dialog fake. It checks when training
 * counts as mature from the good and spam counts, and when the question ends with training turned
 * off. The fake records what it was shown, and its scripted answer decides the outcome.
 */
#include "products/zezuridozu/gui/TrainingOffAdvisorImpl.h"

#include <gtest/gtest.h>

#include "fakes/ScriptedMessageDialogPresenter.h"

namespace {

using products::zezuridozu::gui::TrainingOffAdvisorImpl;

// Passing true makes the advisor mature before any evaluate. Each evaluate then returns the new
// verdict and stores it, and the rows share one advisor, so each row overwrites the last. Both
// counts must reach MATURE_MESSAGE_COUNT.
TEST(TrainingOffAdvisorImplTest, MatureOnlyWhenBothStoresReachTheCount) {
    struct Row {
        const char* name;
        std::uint32_t good, spam;
        bool mature;
    };
    constexpr std::uint32_t count = TrainingOffAdvisorImpl::MATURE_MESSAGE_COUNT;
    const Row rows[] = {
        {"both at the count", count, count, true},
        {"good one short", count - 1, 5000, false},
        {"spam one short", 5000, count - 1, false},
        {"both empty", 0, 0, false},
    };
    tests::fakes::ScriptedMessageDialogPresenter dialog;
    TrainingOffAdvisorImpl advisor(dialog, true);
    EXPECT_TRUE(advisor.isTrainingMature());
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(advisor.evaluate(row.good, row.spam), row.mature);
        EXPECT_EQ(advisor.isTrainingMature(), row.mature);
    }
}

// Only an accepted dialog with the box ticked returns true. The dialog is shown once per question,
// the title is fixed, and the text, label, initial tick and parent 9 are passed through unchanged.
TEST(TrainingOffAdvisorImplTest, TurnsOffOnlyWhenAcceptedWithTheBoxTicked) {
    struct Row {
        const char* name;
        bool accepted, checked, result;
    };
    const Row rows[] = {
        {"ok, ticked", true, true, true},
        {"ok, not ticked", true, false, false},
        {"closed while ticked", false, true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        tests::fakes::ScriptedMessageDialogPresenter dialog;
        dialog.answer = {row.accepted, row.checked};
        TrainingOffAdvisorImpl advisor(dialog, false);
        EXPECT_EQ(advisor.askToTurnTrainingOff("text", "Turn training off?", false, 9), row.result);
        EXPECT_EQ(dialog.shown, 1);
        EXPECT_EQ(dialog.lastTitle, "Filter Development");
        EXPECT_EQ(dialog.lastText, "text");
        EXPECT_EQ(dialog.lastLabel, "Turn training off?");
        EXPECT_FALSE(dialog.lastInitiallyChecked);
        EXPECT_EQ(dialog.lastParent, 9u);
    }
}

}  // namespace

// The desktop's presenters where no dialog can be shown (this program never
// opens a display): the failure is reported and the user's answer is the
// careful one; a message that cannot be read is the caller's to report.
#include <gtest/gtest.h>

#include "fakes/RecordingExceptionReporter.h"
#include "fakes/RecordingLinkOpener.h"
#include "products/zezuridozu/gui/MessageDialogPresenterImpl.h"
#include "products/zezuridozu/gui/TrainingPresenterImpl.h"
#include "windows/com/message/MessageException.h"
#include "windows/com/message/MessageImpl.h"
#include "windows/graphics/IconFromIdImpl.h"
#include "windows/window/WindowManagerImpl.h"

namespace {

/// A message whose headers cannot be read.
class UnreadableMessage : public windows::com::message::MessageImpl {
public:
    // The body itself is readable, so the failure comes only from the header override below.
    UnreadableMessage() : MessageImpl("Subject: x\n\nbody\n") {}
    std::wstring getTo() const override {
        throw windows::com::message::MessageException("the To header could not be read");
    }
};

// Nothing here opens a display, so every dialog these presenters try to show fails.
class DialogPresentersWithoutDisplayTest : public ::testing::Test {
protected:
    tests::fakes::RecordingExceptionReporter reporter;
    // Built from the reporter declared above it, which is why the reporter comes first.
    windows::window::WindowManagerImpl windows{reporter, reporter};
    tests::fakes::RecordingLinkOpener links;
    windows::html::HtmlDialogServices services{windows, reporter, reporter, links};
    windows::graphics::IconFromIdImpl icons;
};

TEST_F(DialogPresentersWithoutDisplayTest,
       TrainingDialogThatCannotShowIsReportedAndAnswersNotSpam) {
    products::zezuridozu::gui::TrainingPresenterImpl presenter(icons, services);
    windows::com::message::MessageImpl message("Subject: hello\n\nwords\n");
    // Without a dialog, askUser answers not spam even for a shown value above one, and reports the
    // failure once.
    EXPECT_FALSE(presenter.askUser(message, 1.4, 0)) << "even where Enter would say spam";
    ASSERT_EQ(reporter.reports.size(), 1u);
    EXPECT_EQ(reporter.reports[0].location.method, "TrainingPresenterImpl::askUser");

    UnreadableMessage unreadable;
    // An unreadable message makes askUser throw instead of reporting, so the report count stays at
    // one.
    EXPECT_THROW(presenter.askUser(unreadable, 0.5, 0), windows::com::message::MessageException);
    EXPECT_EQ(reporter.reports.size(), 1u) << "the caller reports what it could not read";
}

TEST_F(DialogPresentersWithoutDisplayTest, MessageDialogThatCannotShowCountsAsClosed) {
    products::zezuridozu::gui::MessageDialogPresenterImpl presenter(icons, services);
    // Run for both starting states of the check box; the answer returns it unchanged.
    for (const bool initiallyChecked : {false, true}) {
        SCOPED_TRACE(initiallyChecked);
        const auto answer =
            presenter.show("Filter Development", "text", "Turn training off?", initiallyChecked, 0);
        EXPECT_FALSE(answer.accepted);
        EXPECT_EQ(answer.checked, initiallyChecked);
    }
    // One report per failed show, that is, one for each of the two loop passes.
    ASSERT_EQ(reporter.reports.size(), 2u);
    EXPECT_EQ(reporter.reports[0].location.method, "MessageDialogPresenterImpl::show");
}

}  // namespace

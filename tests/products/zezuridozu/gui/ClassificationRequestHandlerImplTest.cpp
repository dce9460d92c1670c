/*
 * Tests ClassificationRequestHandlerImpl, which takes a CopyDataStruct of kind, byte count and
 * buffer pointer, reads the length-prefixed message that requestBuffer builds, and passes the
 * message to ClassificationPathImpl. An accepted request yields the path's outcome; a rejected or
 * failed request yields an empty optional. The recorded assertion expressions show which bounds
 * check turned a request away. Exceptions thrown while the dialog runs are caught and reported
 * through the reporter, which the handler receives in two roles. Every test runs in mode "always",
 * so the presenter's question list shows whether a message got as far as the dialog.
 */
#include "products/zezuridozu/gui/ClassificationRequestHandlerImpl.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "fakes/RecordingAssertionReporter.h"
#include "fakes/RecordingExceptionReporter.h"
#include "fakes/ScriptedTrainingPresenter.h"
#include "products/zezuridozu/gui/ClassificationPathImpl.h"
#include "support/InMemoryEngine.h"
#include "support/RequestBuffer.h"
#include "windows/com/message/MessageException.h"

namespace {

using products::zezuridozu::gui::ClassificationRequestHandlerImpl;
using products::zezuridozu::gui::CopyDataStruct;
using products::zezuridozu::gui::REPLY_SPAM;
using products::zezuridozu::gui::TRAINING_MODE_ALWAYS;
using testing::ElementsAre;
using testing::IsEmpty;
using tests::support::requestBuffer;

// The subject checked later shows that only the announced bytes were read as the message.
const std::string MESSAGE = "From: a@example.org\nSubject: hello there\n\nshort note\n";

class ClassificationRequestHandlerImplTest : public testing::Test {
protected:
    // Points at the string's own bytes without copying them, so the string must outlive the
    // request; kind 0 is the only kind the handler accepts.
    CopyDataStruct requestOver(const std::string& buffer, std::uintptr_t kind = 0) {
        return CopyDataStruct{kind, static_cast<std::uint32_t>(buffer.size()), buffer.data()};
    }

    tests::fakes::RecordingAssertionReporter assertions;
    tests::support::InMemoryEngine engine;
    tests::fakes::ScriptedTrainingPresenter presenter;
    tests::fakes::RecordingExceptionReporter reporter;
    products::zezuridozu::gui::ClassificationPathImpl path{engine.tokenizer, engine.databases,
                                                           engine.analyser, presenter};
    // The same recording reporter fills both reporting roles, so all reports land in one list.
    ClassificationRequestHandlerImpl handler{path, reporter, reporter};
    // Mode "always" with sensitivity 1, a valid sensitivity, so the only reason a message would go
    // unasked is its request.
    const products::zezuridozu::gui::ClassificationSettings always{TRAINING_MODE_ALWAYS, 1};
};

TEST_F(ClassificationRequestHandlerImplTest, WellFormedRequestIsAnsweredWithTheUsersVerdict) {
    presenter.answer = true;
    // Bytes after the announced message are not part of it.
    const std::string buffer = requestBuffer(MESSAGE) + "Subject: trailing junk\n";
    const CopyDataStruct request = requestOver(buffer);
    // 3 is passed on as the dialog's parent window.
    const auto outcome = handler.handleRequest(&request, always, 3);
    ASSERT_TRUE(outcome.has_value());
    EXPECT_EQ(outcome->reply(), REPLY_SPAM);
    ASSERT_EQ(presenter.questions.size(), 1u);
    EXPECT_EQ(presenter.questions[0].subject, L"hello there");
    EXPECT_EQ(engine.spam.getNumberOfMessages(), 1u);
    EXPECT_THAT(assertions.expressions(), IsEmpty());
    EXPECT_THAT(reporter.reports, IsEmpty());
}

TEST_F(ClassificationRequestHandlerImplTest,
       RejectedRequestsGetNoVerdictAndReadNothingPastTheBuffer) {
    struct Row {
        const char* name;
        std::string buffer;
        std::uintptr_t kind;
        std::vector<std::string> expressions;
    };
    // Each row lists, in order, the assertion expressions its rejection must record; a length of 7
    // passes the whole-buffer size check and fails only the end checks, while 10 and 0xFFFFFFF0
    // fail all three.
    const std::vector<Row> rows = {
        {"kind other than 0", requestBuffer(MESSAGE), 1, {"false"}},
        {"length says 10, 6 bytes follow",
         requestBuffer("abcdef", 10),
         0,
         {"size < _data.size()", "_pos + size <= _data.end()", "stream.size() == size"}},
        {"length says 7, 6 bytes follow",
         requestBuffer("abcdef", 7),
         0,
         {"_pos + size <= _data.end()", "stream.size() == size"}},
        {"length far beyond the buffer",
         requestBuffer(MESSAGE, 0xFFFFFFF0u),
         0,
         {"size < _data.size()", "_pos + size <= _data.end()", "stream.size() == size"}},
        {"buffer shorter than its length field",
         std::string("\x05\x00", 2),
         0,
         {"_pos + elementSize <= _data.end()"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Cleared per row, so each row's list holds only its own expressions.
        assertions.clear();
        // An exact-size heap copy, so that a read past it is caught by the sanitizer.
        const std::unique_ptr<char[]> exact(new char[row.buffer.size()]);
        std::copy(row.buffer.begin(), row.buffer.end(), exact.get());
        const CopyDataStruct request{row.kind, static_cast<std::uint32_t>(row.buffer.size()),
                                     exact.get()};
        EXPECT_FALSE(handler.handleRequest(&request, always, 3).has_value());
        EXPECT_EQ(assertions.expressions(), row.expressions);
    }
    // Checked after all rows: no rejected request reached the dialog or trained a store, and none
    // was handled as an exception.
    EXPECT_THAT(presenter.questions, IsEmpty());
    EXPECT_EQ(engine.good.getNumberOfMessages() + engine.spam.getNumberOfMessages(), 0u);
    EXPECT_THAT(reporter.reports, IsEmpty());
}

TEST_F(ClassificationRequestHandlerImplTest, NullRequestOrBufferIsReportedAndNeverRead) {
    // A null request and a null buffer each fail one check, "lParam" and "buffer" in turn, and the
    // count of 100 is never read.
    EXPECT_FALSE(handler.handleRequest(nullptr, always, 3).has_value());
    const CopyDataStruct noBuffer{0, 100, nullptr};
    EXPECT_FALSE(handler.handleRequest(&noBuffer, always, 3).has_value());
    EXPECT_THAT(assertions.expressions(), ElementsAre("lParam", "buffer"));
    EXPECT_THAT(presenter.questions, IsEmpty());
}

TEST_F(ClassificationRequestHandlerImplTest, FailuresAreReportedAsCaughtInTheWindowProcedure) {
    const std::string buffer = requestBuffer(MESSAGE);
    const CopyDataStruct request = requestOver(buffer);

    // A MessageException carries its message into the report; the thrown int below can only be
    // recorded as a catch-all report.
    presenter.onAsk = [](windows::com::message::Message&) {
        throw windows::com::message::MessageException("could not read the message");
    };
    EXPECT_FALSE(handler.handleRequest(&request, always, 3).has_value());
    presenter.onAsk = [](windows::com::message::Message&) { throw 42; };
    EXPECT_FALSE(handler.handleRequest(&request, always, 3).has_value());

    ASSERT_EQ(reporter.reports.size(), 2u);
    EXPECT_FALSE(reporter.reports[0].catchAll);
    EXPECT_EQ(reporter.reports[0].message, "could not read the message");
    EXPECT_TRUE(reporter.reports[1].catchAll);
    for (const auto& report : reporter.reports) {
        // Both reports are attributed to the dialog's window procedure, whichever exception type
        // was thrown.
        EXPECT_EQ(report.location.method, "GuiDialog::WindowProc");
        EXPECT_EQ(report.location.file, "products/zezuridozu/gui/GuiDialog");
    }
    // A failed dialog trains nothing.
    EXPECT_EQ(engine.good.getNumberOfMessages() + engine.spam.getNumberOfMessages(), 0u);
}

}  // namespace

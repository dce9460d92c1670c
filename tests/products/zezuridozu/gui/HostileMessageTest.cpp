// Messages built to hurt a parser: each must get a verdict, without a crash
// and within ordinary memory, through the whole request path.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "fakes/RecordingAssertionReporter.h"
#include "fakes/RecordingExceptionReporter.h"
#include "fakes/ScriptedTrainingPresenter.h"
#include "products/zezuridozu/gui/ClassificationPathImpl.h"
#include "products/zezuridozu/gui/ClassificationRequestHandlerImpl.h"
#include "support/Corpora.h"
#include "support/InMemoryEngine.h"
#include "support/RequestBuffer.h"

namespace {

using products::zezuridozu::gui::CopyDataStruct;
using products::zezuridozu::gui::TRAINING_MODE_ALWAYS;
using products::zezuridozu::gui::TRAINING_MODE_OFF;

// Large enough to exhaust any parser that recurses once per nesting level or keeps unbounded
// per-part state.
constexpr int NESTING_DEPTH = 5000;
constexpr int PART_COUNT = 5000;
// 4 << 20 is 4,194,304 bytes, used as the Subject's length; the X-Words header gets half as many
// spaces.
constexpr std::size_t LONG_HEADER_BYTES = 4 << 20;

// Opens `depth` multipart levels, each with its own boundary b0, b1 and so on and its first
// delimiter, puts one text part at the bottom, then closes the levels innermost first.
std::string nestedParts(int depth) {
    std::string message = "From: a@example.org\nSubject: deep\nMIME-Version: 1.0\n";
    for (int level = 0; level < depth; ++level) {
        const std::string boundary = "b" + std::to_string(level);
        message +=
            "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"\n\n--" + boundary + "\n";
    }
    message += "Content-Type: text/plain\n\ninnermost words\n";
    for (int level = depth - 1; level >= 0; --level) {
        message += "--b" + std::to_string(level) + "--\n";
    }
    return message;
}

// One boundary, "m", around `count` small base64 attachments named f0.bin, f1.bin and so on.
std::string manyParts(int count) {
    std::string message =
        "From: a@example.org\nSubject: many\nMIME-Version: 1.0\n"
        "Content-Type: multipart/mixed; boundary=\"m\"\n\n";
    for (int index = 0; index < count; ++index) {
        message += "--m\nContent-Type: application/octet-stream; name=\"f" + std::to_string(index) +
                   ".bin\"\nContent-Transfer-Encoding: base64\n\nQUJD\n";
    }
    return message + "--m--\n";
}

// A megabytes-long Subject line and a header whose single word follows megabytes of spaces.
std::string longHeaderLine(std::size_t bytes) {
    return "From: a@example.org\nSubject: " + std::string(bytes, 'x') +
           "\nX-Words: " + std::string(bytes / 2, ' ') + "word\n\nbody words\n";
}

TEST(HostileMessageTest, EveryHostileMessageGetsAVerdict) {
    struct Row {
        std::string name;
        std::string message;
    };
    const std::vector<Row> rows = {
        {"parts nested thousands deep", nestedParts(NESTING_DEPTH)},
        {"thousands of parts", manyParts(PART_COUNT)},
        {"header lines of megabytes", longHeaderLine(LONG_HEADER_BYTES)},
        {"no boundary", tests::support::corpusMessage("broken/no-boundary.eml")},
        {"wrong boundary", tests::support::corpusMessage("broken/wrong-boundary.eml")},
        {"broken base64 and quoted-printable",
         tests::support::corpusMessage("broken/bad-transfer-encodings.eml")},
        {"8-bit and zero bytes", tests::support::corpusMessage("broken/eight-bit-and-zero.eml")},
        {"not a message", tests::support::corpusMessage("broken/not-a-message.eml")},
        {"only zero bytes", std::string(1000, '\0')},
        {"empty message", std::string()},
        {"unterminated header", "Subject: =?UTF-8?B?" + std::string(10000, 'A')},
    };
    tests::fakes::RecordingAssertionReporter assertions;  // unreadable messages report
    // Mode "always" runs every message through the dialog reads below; mode "off" checks the path
    // that never asks.
    for (const int mode : {TRAINING_MODE_ALWAYS, TRAINING_MODE_OFF}) {
        // A new engine, presenter and reporter for each mode, so training from answers in mode
        // "always" does not carry into mode "off".
        tests::support::InMemoryEngine engine;
        tests::fakes::ScriptedTrainingPresenter presenter;
        tests::fakes::RecordingExceptionReporter reporter;
        products::zezuridozu::gui::ClassificationPathImpl path(engine.tokenizer, engine.databases,
                                                               engine.analyser, presenter);
        products::zezuridozu::gui::ClassificationRequestHandlerImpl handler(path, reporter,
                                                                            reporter);
        // Readied stores, so that every message also runs through the analyser.
        engine.databases.train({"good", "words"}, false);
        engine.databases.train({"spam", "words"}, true);
        // The dialog reads what the real one reads.
        presenter.onAsk = [](windows::com::message::Message& message) {
            message.setAutoGenerateTextBody(true);
            message.getTo();
            message.getFrom();
            message.getTextBody();
            message.getAttachmentNames();
        };
        for (const Row& row : rows) {
            SCOPED_TRACE(row.name + (mode == TRAINING_MODE_OFF ? " (off)" : " (always)"));
            // Wrapped in a well-formed request, so every row passes the handler's size checks and
            // reaches the parser.
            const std::string buffer = tests::support::requestBuffer(row.message);
            const CopyDataStruct request{0, static_cast<std::uint32_t>(buffer.size()),
                                         buffer.data()};
            // An empty optional would mean a rejection or an exception, so any value counts as a
            // verdict.
            EXPECT_TRUE(handler.handleRequest(&request, {mode, 1}, 1).has_value());
        }
        // Any exception the handler caught would show up here as a report.
        EXPECT_THAT(reporter.reports, testing::IsEmpty());
    }
}

TEST(HostileMessageTest, EmptyBufferIsRefusedWithoutReadingIt) {
    tests::fakes::RecordingAssertionReporter assertions;
    tests::support::InMemoryEngine engine;
    tests::fakes::ScriptedTrainingPresenter presenter;
    tests::fakes::RecordingExceptionReporter reporter;
    products::zezuridozu::gui::ClassificationPathImpl path(engine.tokenizer, engine.databases,
                                                           engine.analyser, presenter);
    products::zezuridozu::gui::ClassificationRequestHandlerImpl handler(path, reporter, reporter);
    // A real byte, so the buffer pointer is not null and only the zero length can refuse the
    // request.
    const char nothing = 0;
    const CopyDataStruct request{0, 0, &nothing};
    EXPECT_FALSE(handler.handleRequest(&request, {TRAINING_MODE_ALWAYS, 1}, 1).has_value());
    // The refusal records at least one assertion, and nothing reaches the dialog.
    EXPECT_FALSE(assertions.expressions().empty());
    EXPECT_TRUE(presenter.questions.empty());
}

}  // namespace

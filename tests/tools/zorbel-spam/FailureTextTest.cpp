/*
 * Checks the two helpers that turn failures into single-line text. oneLine joins a multi-line
 * message from the file helper into a headline followed by the reason in parentheses. It names the
 * path there unless that path is passed as the second argument. describeCurrentFailure is called
 * inside a catch-all and maps each kind of exception in flight, including a thrown int, to a fixed
 * or derived phrase.
 */
#include "FailureText.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <new>
#include <stdexcept>

#include "exceptions/IllegalArgumentException.h"
#include "fakes/RecordingAssertionReporter.h"
#include "io/file/CouldNotLoadFileException.h"
#include "io/file/FileHelper.h"

namespace {

const std::string MISSING_FILE = "/nonexistent-zs-folder/mail.eml";

/// The detailed message the file helper gives for a file that is not there.
std::string missingFileMessage() {
    try {
        io::file::FileHelper::loadFile(MISSING_FILE, 0);
    } catch (const io::file::CouldNotLoadFileException& exception) {
        return exception.getMessage();
    }
    ADD_FAILURE() << "loading " << MISSING_FILE << " did not fail";
    return {};
}

TEST(FailureTextTest, PutsAFileErrorOnOneLineWithFileAndReason) {
    tests::fakes::RecordingAssertionReporter assertions;
    const std::string message = missingFileMessage();
    // Without a line break in the input, the checks below would not show any joining.
    ASSERT_NE(message.find('\n'), std::string::npos) << "the detailed message is no longer multi-line";
    const std::string headline = "An error occurred when trying to open the file for reading.";
    EXPECT_EQ(tools::oneLine(message),
              headline + " (" + MISSING_FILE + ": No such file or directory)");
    EXPECT_EQ(tools::oneLine(message, MISSING_FILE), headline + " (No such file or directory)");
}

TEST(FailureTextTest, NamesEveryKindOfFailureOnOneLine) {
    struct Row {
        const char* name;
        std::function<void()> fail;
        std::string text;
    };
    const Row rows[] = {
        {"our own exception, lines joined",
         [] { throw exceptions::IllegalArgumentException("first\r\nsecond\n\nthird"); },
         "first second third"},
        {"out of memory", [] { throw std::bad_alloc(); }, "not enough memory"},
        {"too large a size", [] { std::string().resize(std::string().max_size() + 1); },
         "too large to hold in memory"},
        {"a file system error names its path",
         [] { static_cast<void>(std::filesystem::file_size(MISSING_FILE)); },
         "No such file or directory (" + MISSING_FILE + ")"},
        {"any other standard exception", [] { throw std::runtime_error("plain words"); },
         "plain words"},
        {"something that is no exception at all", [] { throw 7; }, "an unexpected failure"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        try {
            row.fail();
            ADD_FAILURE() << "did not throw";
        } catch (...) {
            // Must run inside the catch, since it describes the exception currently being handled.
            EXPECT_EQ(tools::describeCurrentFailure(), row.text);
        }
    }
}

}  // namespace

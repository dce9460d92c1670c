/*
 * Tests the assertion failure report. Without a reporter, each failure appends a nine-line block
 * to assertion.txt and prints the same text on standard output. With a reporter installed for a
 * scope, the reporter receives the expression and the full report, and nothing reaches the file.
 */
#include "exceptions/Assertion.h"

#include <gtest/gtest.h>

#include "fakes/RecordingAssertionReporter.h"
#include "support/TemporaryDirectory.h"

namespace {

using tests::support::TemporaryDirectory;

TEST(AssertionTest, WithoutReporterEachFailureAppendsOneNineLineBlockAndEchoesIt) {
    TemporaryDirectory folder(true);
    folder.write("assertion.txt", "earlier\n");
    testing::internal::CaptureStdout();
    exceptions::assertionFailed("sz >= 0", "io/file/FileHelper.cpp", 84);
    exceptions::assertionFailed("false", "x.cpp", 1);
    const std::string echoed = testing::internal::GetCapturedStdout();

    const std::string log = folder.read("assertion.txt");
    // The earlier content stays, so failures are appended, and the file gets exactly what was
    // printed.
    EXPECT_EQ(log, "earlier\n" + echoed);
    const std::size_t ruleLine = 41;  // forty hyphens and the line feed
    // Searching from past the first rule line skips the first block's header; subtracting the rule
    // length gives the start of the second block's opening rule, so first is the whole first
    // block.
    const std::string first =
        echoed.substr(0, echoed.find("Assertion failed", ruleLine + 1) - ruleLine);
    EXPECT_EQ(std::count(first.begin(), first.end(), '\n'), 9);
    // rfind from position 0 returning 0 checks that the block starts with this prefix.
    EXPECT_EQ(first.rfind("----------------------------------------\n"
                          "Assertion failed. Message: sz >= 0\n"
                          "File: io/file/FileHelper.cpp\n"
                          "Line: 84\n"
                          "Occurred: ",
                          0),
              0u);
    EXPECT_NE(
        first.find("\n\nPlease contact " + std::string(exceptions::ASSERTION_CONTACT_ADDRESS) +
                   " and include this message.\n"
                   "Thank you for helping us improve the software.\n"
                   "----------------------------------------\n"),
        std::string::npos);
}

TEST(AssertionTest, InstalledReporterGetsTheReportAndNothingIsLogged) {
    TemporaryDirectory folder(true);
    {
        // The reporter is installed only for this scope, which is why the file check below runs
        // after the scope ends.
        tests::fakes::RecordingAssertionReporter reporter;
        ZS_ASSERT(1 + 1 == 3, "1 + 1 == 3");
        ASSERT_EQ(reporter.expressions(), std::vector<std::string>{"1 + 1 == 3"});
        // The address comes from the test fake, not the built-in one.
        EXPECT_NE(reporter.reports()[0].find("Please contact tests@zorbel.example"),
                  std::string::npos);
        EXPECT_NE(reporter.reports()[0].find("File: "), std::string::npos)
            << "source paths are reported relative to the source tree";
    }
    // Nothing was written to assertion.txt while the reporter was installed.
    EXPECT_EQ(folder.read("assertion.txt"), "");
}

}  // namespace

/*
 * Drives MessageBoxReporterImpl and AssertionMessageBoxImpl against a RecordingMessageBox that
 * keeps the caption, text and icon of each box, so tests can read back exactly what would be
 * shown. Until setProductInformation is called, captions and texts use a built-in name and
 * placeholders: a version that renders as "vvX.X" and "See homepage" as the address. After the
 * call, the given name, version and address appear. The last test installs the assertion box
 * through an AssertionReporterScope and expects one error box for a failed assertion and an empty
 * assertion log.
 */
#include "windows/window/MessageBoxReporterImpl.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "exceptions/Assertion.h"
#include "exceptions/AssertionReporterScope.h"
#include "fakes/RecordingMessageBox.h"
#include "support/TemporaryDirectory.h"
#include "util/config/ParseException.h"
#include "windows/window/AssertionMessageBoxImpl.h"

namespace {

using tests::fakes::RecordingMessageBox;
using windows::window::MessageBoxIcon;
using windows::window::MessageBoxReporterImpl;

// The first box comes before product information is set, so its caption uses the built-in name;
// the later boxes use the given name.
TEST(MessageBoxReporterImplTest, CaptionsNameTheProductAndTheKindOfBox) {
    RecordingMessageBox boxes;
    MessageBoxReporterImpl reporter(boxes);
    reporter.showError("e");
    reporter.setProductInformation("Zorbel Spam Filter", "1.0", "help@zorbel.example");
    reporter.showSuccess("s");
    reporter.showInformation("i");
    ASSERT_EQ(boxes.boxes.size(), 3u);
    EXPECT_EQ(boxes.boxes[0].caption, "Spam Filter Error");
    EXPECT_EQ(boxes.boxes[0].icon, MessageBoxIcon::Error);
    EXPECT_EQ(boxes.boxes[1].caption, "Zorbel Spam Filter Success");
    EXPECT_EQ(boxes.boxes[2].caption, "Zorbel Spam Filter Information");
    EXPECT_EQ(boxes.boxes[2].icon, MessageBoxIcon::Information);
}

TEST(MessageBoxReporterImplTest, ExceptionReportHoldsTheFullConfigurationMessage) {
    RecordingMessageBox boxes;
    MessageBoxReporterImpl reporter(boxes);
    // The first argument is short and the second is the full text. The report must carry the full
    // text, configuration lines included.
    const util::config::ParseException exception("Line 2",
                                                 "Line 2 broken\n\nConfiguration text:\na=1");
    reporter.reportException(
        exception, {"GuiDialog::WindowProc", "products/zezuridozu/gui/GuiDialog.cpp", 120});
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].caption, "Spam Filter Error");
    // The report puts "v" in front of the version, so the placeholder version shows as "vvX.X",
    // while "1.0" shows as "v1.0".
    EXPECT_EQ(boxes.boxes[0].text,
              "An unexpected Exception occured. Please help us to improve this product by "
              "e-mailing us this message.\nYou can press CTRL+C to copy it. E-mail: See homepage"
              "\n\nSpam Filter vvX.X\nLine 2 broken\n\nConfiguration text:\na=1\n"
              "Method: GuiDialog::WindowProc\nproducts/zezuridozu/gui/GuiDialog.cpp (120)");
}

TEST(MessageBoxReporterImplTest, CatchAllReportEndsWithTheLastSystemError) {
    RecordingMessageBox boxes;
    MessageBoxReporterImpl reporter(boxes);
    reporter.setProductInformation("Zorbel Spam Filter", "1.0", "help@zorbel.example");
    // errno is set just before the call because the report ends with the system text for the
    // current error. This code has no text, so the fallback sentence with the raw number follows,
    // then CR LF.
    errno = 7001;
    reporter.reportCatchAll({"gui::InitInstance", "gui.cpp", 7});
    EXPECT_EQ(boxes.boxes.at(0).text,
              "An unexpected ... exception occured. Please help us to improve this product by "
              "e-mailing us this message.\nYou can press CTRL+C to copy it. E-mail: "
              "help@zorbel.example\n\nZorbel Spam Filter v1.0\nMethod: gui::InitInstance\n"
              "gui.cpp (7)\nSystem error message: The string representation of the error code "
              "[7001] was not found.\r\n");
}

TEST(AssertionMessageBoxImplTest, InstalledAssertionBoxShowsOneErrorBoxAndLogsNothing) {
    tests::support::TemporaryDirectory folder(true);
    RecordingMessageBox boxes;
    MessageBoxReporterImpl reporter(boxes);
    reporter.setProductInformation("Zorbel Spam Filter", "1.0", "help@zorbel.example");
    windows::window::AssertionMessageBoxImpl assertionBox(reporter);
    // This setter takes the address before the version, unlike the reporter's.
    assertionBox.setProductInformation("Zorbel Spam Filter", "help@zorbel.example", "1.0");
    {
        // The scope installs assertionBox only for this block, and the failed assertion inside it
        // goes to that box.
        exceptions::AssertionReporterScope scope(assertionBox);
        exceptions::assertionFailed("_window != 0", "products/zezuridozu/gui/GuiDialog.cpp", 42);
    }
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].caption, "Zorbel Spam Filter Error");
    const std::string& text = boxes.boxes[0].text;
    // rfind with position 0 equals 0 only when the text starts with this prefix.
    EXPECT_EQ(
        text.rfind("Zorbel Spam Filter v1.0\nAn assertion failed. This happens when something "
                   "goes wrong in the program.\nPlease help us to improve our program by "
                   "emailing us the text in this message box.\nPress CTRL+C to copy this "
                   "text. Thank you!\n\nOur email address: help@zorbel.example\n\n"
                   "### Assertion ###\n----------------------------------------\n"
                   "Assertion failed. Message: _window != 0\n"
                   "File: products/zezuridozu/gui/GuiDialog.cpp\nLine: 42\n",
                   0),
        0u)
        << text;
    // The class's own SUPPORT_ADDRESS constant also appears, besides the configured address.
    EXPECT_NE(text.find("Please contact " + std::string(assertionBox.SUPPORT_ADDRESS)),
              std::string::npos)
        << "the report names the built-in support address";
    // The assertion goes only to the box, and nothing is written to assertion.txt.
    EXPECT_EQ(folder.read("assertion.txt"), "");
}

}  // namespace

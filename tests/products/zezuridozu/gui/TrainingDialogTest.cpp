// The training dialog on a display: what it shows, its percentages, the
// Enter rule and its answers, driven through the host's test driver.
#include "products/zezuridozu/gui/TrainingDialog.h"

#include <gdk/gdkkeysyms.h>

#include <chrono>
#include <functional>
#include <string>

#include "products/zezuridozu/gui/DialogTestFixture.h"
#include "products/zezuridozu/gui/TrainingPage.h"
#include "support/Corpora.h"
#include "support/HtmlDialogDriver.h"
#include "support/MainLoop.h"
#include "windows/com/message/MessageImpl.h"
#include "windows/html/DialogFrame.h"
#include "windows/html/ModalResult.h"

namespace {

using products::zezuridozu::gui::TrainingDialog;
using products::zezuridozu::gui::TrainingPage;
using tests::support::HtmlDialogDriver;
using windows::html::IDCANCEL;
using windows::html::IDOK;

// This is 5242880 bytes, far past the shown limit, so the dialog has to cut the body.
constexpr std::size_t LARGE_BODY_BYTES = 5 << 20;

// result is what run() returned. answered tells an answer apart from a dismissal, since Ordinary,
// Escape and the close box all give IDCANCEL.
struct Ending {
    int result;
    bool answered;
};

class TrainingDialogTest : public tests::support::DialogTestFixture {
protected:
    /// Shows `message` with `shownValue`; `steps` act once the page is filled.
    Ending show(const std::string& message, double shownValue,
                std::function<void(HtmlDialogDriver&)> steps) {
        windows::com::message::MessageImpl parsed(message);
        TrainingDialog dialog(parsed, shownValue, 0, icons, services);
        // The steps are queued before run(), because run() only returns once the dialog has ended.
        // Every steps lambda therefore ends with a click or key that closes it.
        HtmlDialogDriver::whenLoaded(dialog.host(), std::move(steps));
        const int result = dialog.run();
        // answered() is read after run() has returned, from the dialog that still exists in this
        // scope.
        return {result, dialog.answered()};
    }
};

// The same corpus message as in the contents rows, now read back from the live page. Here the body
// is compared whole, and the caption must appear as the page title and the window title.
TEST_F(TrainingDialogTest, ShowsEveryFieldOfTheMessage) {
    const Ending ending = show(
        tests::support::corpusMessage("attachments/mixed.eml"), 0.374, [](HtmlDialogDriver& page) {
            EXPECT_EQ(page.value(TrainingPage::FROM_FIELD), "Heidi <heidi@example.org>");
            EXPECT_EQ(page.value(TrainingPage::TO_FIELD), "ivan@example.org");
            EXPECT_EQ(page.value(TrainingPage::SUBJECT_FIELD), "Quarterly report and pictures");
            EXPECT_EQ(page.value(TrainingPage::ATTACHMENT_FIELD),
                      "report.pdf; logo.png; \xC3\xA9t\xC3\xA9.txt");
            EXPECT_EQ(page.value(TrainingPage::BODY_FIELD),
                      "Ivan, the report and two pictures are attached.\n");
            EXPECT_EQ(page.text(TrainingPage::SPAM_PROBABILITY), "(37%)");
            EXPECT_EQ(page.text(TrainingPage::ORDINARY_PROBABILITY), "(63%)");
            const std::string caption = windows::html::TRAINING_DIALOG_FRAME.caption;
            EXPECT_EQ(caption, "Filter training - is this e-mail a spam?");
            EXPECT_EQ(page.evaluate("return document.title;"), caption);
            EXPECT_EQ(gtk_window_get_title(page.dialog().frame()), caption);
            EXPECT_NE(gtk_window_get_icon(page.dialog().frame()), nullptr)
                << "the application icon";
            // Both pictures arrived and are GIFs of their own size.
            EXPECT_EQ(page.evaluate("return [...document.images].map(i => i.naturalWidth + 'x' + "
                                    "i.naturalHeight).join(' ');"),
                      "75x27 112x27");
            page.screenshot("training-dialog");
            page.key(GDK_KEY_Escape);
        });
    // Escape closes with IDCANCEL.
    EXPECT_EQ(ending.result, IDCANCEL);
}

// Enter yields IDOK only for shown values above one half, and the figures match the contents
// rules. For example, -0.8333 shows (0%) and (183%).
TEST_F(TrainingDialogTest, PercentagesAndTheEnterRule) {
    struct Row {
        const char* name;
        double shown;
        const char* spam;
        const char* ordinary;
        int enterResult;
    };
    const Row rows[] = {
        {"exactly one half", 0.5, "(50%)", "(50%)", IDCANCEL},
        {"just above one half", 0.51, "(51%)", "(49%)", IDOK},
        {"one", 1.0, "(100%)", "(0%)", IDOK},
        {"zero", 0.0, "(0%)", "(100%)", IDCANCEL},
        {"just under one", 0.999, "(99%)", "(1%)", IDOK},
        {"above one", 1.4, "(140%)", "(0%)", IDOK},
        {"below zero", -0.8333, "(0%)", "(183%)", IDCANCEL},
    };
    const std::string message = "From: a@example.org\nSubject: rule\n\nwords\n";
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const Ending ending = show(message, row.shown, [&](HtmlDialogDriver& page) {
            EXPECT_EQ(page.text(TrainingPage::SPAM_PROBABILITY), row.spam);
            EXPECT_EQ(page.text(TrainingPage::ORDINARY_PROBABILITY), row.ordinary);
            page.key(GDK_KEY_Return);
        });
        EXPECT_EQ(ending.result, row.enterResult);
        // Enter counts as an answer even when it gives IDCANCEL, unlike Escape.
        EXPECT_TRUE(ending.answered);
    }
}

TEST_F(TrainingDialogTest, AnswersByButtonKeyAndCloseBox) {
    struct Row {
        const char* name;
        std::function<void(HtmlDialogDriver&)> act;
        int result;
        bool answered;
    };
    const Row rows[] = {
        {"Spam clicked", [](HtmlDialogDriver& page) { page.button(TrainingPage::SPAM_BUTTON, 1); },
         IDOK, true},
        {"Ordinary clicked",
         [](HtmlDialogDriver& page) { page.button(TrainingPage::ORDINARY_BUTTON, 1); }, IDCANCEL,
         true},
        {"Space on the focused Spam button",
         [](HtmlDialogDriver& page) {
             // The button is focused by script, because Space only acts on the element that has
             // the focus.
             page.evaluate(
                 "document.getElementById('SPAM_DIALOG_SPAM_BUTTON').focus(); "
                 "return true;");
             page.key(GDK_KEY_space);
         },
         IDOK, true},
        {"Escape", [](HtmlDialogDriver& page) { page.key(GDK_KEY_Escape); }, IDCANCEL, false},
        {"close box", [](HtmlDialogDriver& page) { page.closeBox(); }, IDCANCEL, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // 0.9 would make Enter answer spam: no row may depend on it.
        const Ending ending = show("Subject: answers\n\nwords\n", 0.9, row.act);
        EXPECT_EQ(ending.result, row.result);
        EXPECT_EQ(ending.answered, row.answered);
    }
}

// The Ordinary button shows GIF 151 while pressed and returns to 150 on mouseout or mouseup. The
// second mousedown shows that the swap repeats after a release elsewhere.
TEST_F(TrainingDialogTest, PicturesSwapWhilePressed) {
    show("Subject: pictures\n\nwords\n", 0.5, [](HtmlDialogDriver& page) {
        // This dispatches a synthetic mouse event on the button and returns its src afterwards, so
        // each check sees the state that event left.
        const auto src = [&](const char* event) {
            return page.evaluate(std::string("const b = document.getElementById("
                                             "'SPAM_DIALOG_ORDINARY_BUTTON'); b.dispatchEvent("
                                             "new MouseEvent('") +
                                 event + "')); return b.src;");
        };
        EXPECT_EQ(src("mousedown"), "res://zoduzidudodirave.exe/GIF/151");
        EXPECT_EQ(src("mouseout"), "res://zoduzidudodirave.exe/GIF/150");
        EXPECT_EQ(src("mousedown"), "res://zoduzidudodirave.exe/GIF/151");
        EXPECT_EQ(src("mouseup"), "res://zoduzidudodirave.exe/GIF/150");
        page.key(GDK_KEY_Escape);
    });
}

TEST_F(TrainingDialogTest, HostileMailShowsAsCharactersAndRunsNothing) {
    const std::string subject =
        "<script>window.ran = 1</script><img src=x onerror=\"window.ran = 2\">";
    const std::string from = "\"<b onmouseover=alert(1)>\" <a@example.org>";
    const std::string body = "</textarea><img src=x onerror=\"window.ran = 3\">&amp;";
    // The message is multipart so that the attachment name, as well as the headers and the body,
    // carries markup.
    const std::string message = "From: " + from + "\nSubject: " + subject +
                                "\nMIME-Version: 1.0\nContent-Type: multipart/mixed; "
                                "boundary=\"b\"\n\n--b\nContent-Type: text/plain\n\n" +
                                body +
                                "\n--b\nContent-Type: application/octet-stream; "
                                "name=\"<svg onload=window.ran=4>.exe\"\n"
                                "Content-Disposition: attachment\n\nxx\n--b--\n";
    show(message, 0.5, [&](HtmlDialogDriver& page) {
        EXPECT_EQ(page.value(TrainingPage::SUBJECT_FIELD), subject);
        EXPECT_EQ(page.value(TrainingPage::FROM_FIELD), from);
        EXPECT_EQ(page.value(TrainingPage::BODY_FIELD), body);
        EXPECT_EQ(page.value(TrainingPage::ATTACHMENT_FIELD), "<svg onload=window.ran=4>.exe");
        // Time is given for any onerror or onload in the mail to fire before checking that
        // window.ran was never set.
        tests::support::pumpFor(std::chrono::milliseconds(300));
        EXPECT_EQ(page.evaluate("return String(window.ran);"), "undefined");
        // Exactly three such elements exist: the two picture buttons and the button script.
        EXPECT_EQ(page.evaluate("return document.querySelectorAll('img, script, svg, b').length;"),
                  "3")
            << "the two picture buttons and the button script, nothing from the mail";
        page.screenshot("training-dialog-hostile");
        page.key(GDK_KEY_Escape);
    });
}

TEST_F(TrainingDialogTest, LargeBodyIsShownUpToTheLimit) {
    std::string body;
    // Lines are added until the body reaches 5 MiB; the last line may carry it a little past that
    // size.
    for (int line = 0; body.size() < LARGE_BODY_BYTES; ++line) {
        body += "line " + std::to_string(line) + " of a long message, the quick brown fox\n";
    }
    show("Subject: large\n\n" + body, 0.5, [&](HtmlDialogDriver& page) {
        // The page may still be laying the text out: asked again until it answers.
        const std::string length = std::to_string(
            products::zezuridozu::gui::TrainingDialogContents::shownBody(body).size());
        // This guards that the body really was cut, so the page check below compares against the
        // cut text.
        ASSERT_LT(std::stoul(length), body.size());
        // waitUntil polls until the page reports the expected length or the wait gives up.
        EXPECT_TRUE(page.waitUntil([&] {
            return page.evaluate(
                       "return String(document.getElementById("
                       "'SPAM_DIALOG_BODY_FIELD').value.length);") == length;
        }));
        page.key(GDK_KEY_Escape);
    });
}

}  // namespace

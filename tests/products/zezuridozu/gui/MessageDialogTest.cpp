// The message dialog on a display: title, text, checkbox and how it ends.
#include "products/zezuridozu/gui/MessageDialog.h"

#include <gdk/gdkkeysyms.h>

#include <algorithm>
#include <functional>
#include <string>

#include "products/zezuridozu/gui/DialogTestFixture.h"
#include "products/zezuridozu/gui/MessagePage.h"
#include "support/HtmlDialogDriver.h"
#include "windows/html/ModalResult.h"

namespace {

using products::zezuridozu::gui::MessageDialog;
using products::zezuridozu::gui::MessagePage;
using tests::support::HtmlDialogDriver;
using windows::html::IDCANCEL;
using windows::html::IDOK;

// Shown in the first row of the display test and compared as innerText, so its \n breaks must come
// back unchanged.
constexpr const char* TRAINING_OFF_TEXT =
    "During the time you have used this spam filter, its ability to detect spam has developed. "
    "If you feel that it's performing well enough, you can turn off the training completely.\n\n"
    "You do this by setting the training mode to 'off' under the 'Settings->advanced settings' "
    "page or by selecting the checkbox below.\n\nYou can always change this back at any time "
    "later if you wish to pick up training again. For more information please see the manual.";

// Holds a tab, which the page renders as a blank, and is longer than the page, so the display test
// can check that the text scrolls and Ok stays visible.
const std::string WELCOME_TEXT =
    "Thank you for choosing Spam Filter, we hope you will\tbe delighted.\n\nSpam Filter has been "
    "setup to protect all major e-mail programs, however, if you are using an e-mail client that "
    "is not in the list, you will have to add it.\n\nAt first, the filter will have no knowledge "
    "of what's spam and what's not spam, and it will learn from your guidance. After a while the "
    "filter has developed and will start to make its own decisions. You can see this development "
    "under the 'Statistics' page. E-mail classified as spam will get a tagged subject. You can "
    "easily set your e-mail client move all incomming spam messages to a special folder.";

// What show() returns: the modal result of run() and the checkbox state read after the dialog has
// ended.
struct Ending {
    int result;
    bool checked;
};

class MessageDialogTest : public tests::support::DialogTestFixture {
protected:
    // Builds the dialog, queues the steps to run once the page has loaded, then blocks in run()
    // until the steps end the dialog. Every steps function in this file finishes with Ok, Enter,
    // Escape or the close box.
    Ending show(const std::string& title, const std::string& text, const std::string& label,
                bool initiallyChecked, std::function<void(HtmlDialogDriver&)> steps) {
        MessageDialog dialog(title, text, label, initiallyChecked, 0, icons, services);
        HtmlDialogDriver::whenLoaded(dialog.host(), std::move(steps));
        const int result = dialog.run();
        return {result, dialog.checked()};
    }
};

// For each row, checks the window title and icon, the text as rendered, the checkbox label and its
// unticked start, and the padded Ok label. It then checks that Ok lies within the viewport, saves
// a screenshot and leaves with Escape.
TEST_F(MessageDialogTest, ShowsTitleTextAndCheckboxWithOkInSight) {
    struct Row {
        const char* name;
        const char* title;
        std::string text;
        const char* label;
        const char* screenshot;
    };
    const Row rows[] = {
        {"training off", "Filter Development", TRAINING_OFF_TEXT, "Turn training off?",
         "message-dialog"},
        {"welcome, longer than the page", "Welcome to Spam Filter", WELCOME_TEXT,
         "Don't show me again.", "message-dialog-welcome"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        show(row.title, row.text, row.label, false, [&](HtmlDialogDriver& page) {
            EXPECT_EQ(gtk_window_get_title(page.dialog().frame()), std::string(row.title));
            EXPECT_NE(gtk_window_get_icon(page.dialog().frame()), nullptr)
                << "the application icon";
            // Read as the page renders it: each line break of the text a line
            // break, a tab a blank.
            std::string rendered = row.text;
            std::replace(rendered.begin(), rendered.end(), '\t', ' ');
            EXPECT_EQ(page.evaluate("return document.getElementById('MESSAGE_TEXT').innerText;"),
                      rendered);
            EXPECT_EQ(page.text(MessagePage::CHECKBOX_TEXT), row.label);
            EXPECT_EQ(page.checked(MessagePage::CHECKBOX), false);
            EXPECT_EQ(page.value(MessagePage::OK_BUTTON), "  Ok  ");
            // The button's bottom-right corner must lie inside the viewport. With the welcome text
            // longer than the page, this holds only if the text box scrolls instead of pushing Ok
            // down.
            EXPECT_EQ(page.evaluate("const r = document.getElementById('MESSAGE_BUTTON_OK')"
                                    ".getBoundingClientRect(); return r.bottom <= innerHeight "
                                    "&& r.right <= innerWidth;"),
                      "true")
                << "a long text scrolls in its box; Ok stays in sight";
            page.screenshot(row.screenshot);
            // Escape ends run(), so the next row opens a fresh dialog.
            page.key(GDK_KEY_Escape);
        });
    }
}

// Ok and Enter return IDOK with the checkbox as the page shows it, while Escape and the close box
// return IDCANCEL with the start value. For example, a dialog that starts ticked is unticked by
// the click; Escape still reports true, but Ok reports false.
TEST_F(MessageDialogTest, OkReadsTheCheckboxAndClosingKeepsTheStartValue) {
    // One click flips the checkbox whatever its start value.
    const auto tick = [](HtmlDialogDriver& page) { page.button(MessagePage::CHECKBOX, 1); };
    struct Row {
        const char* name;
        bool initiallyChecked;
        bool tickIt;
        std::function<void(HtmlDialogDriver&)> end;
        int result;
        bool checked;
    };
    const auto ok = [](HtmlDialogDriver& page) { page.button(MessagePage::OK_BUTTON, 1); };
    const auto enter = [](HtmlDialogDriver& page) { page.key(GDK_KEY_Return); };
    const auto escape = [](HtmlDialogDriver& page) { page.key(GDK_KEY_Escape); };
    const auto closeBox = [](HtmlDialogDriver& page) { page.closeBox(); };
    const Row rows[] = {
        {"ticked, Ok", false, true, ok, IDOK, true},
        {"not ticked, Ok", false, false, ok, IDOK, false},
        {"ticked, Enter", false, true, enter, IDOK, true},
        {"ticked, close box", false, true, closeBox, IDCANCEL, false},
        {"unticked, Escape", true, true, escape, IDCANCEL, true},
        {"unticked, Ok", true, true, ok, IDOK, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const Ending ending =
            show("Welcome", "Text", "Don't show me again.", row.initiallyChecked,
                 [&](HtmlDialogDriver& page) {
                     if (row.tickIt) {
                         tick(page);
                         // Waits until the click has flipped the box on the page, so the ending
                         // below reads the changed state rather than the one from before the
                         // click.
                         EXPECT_TRUE(page.waitUntil([&] {
                             return page.checked(MessagePage::CHECKBOX) == !row.initiallyChecked;
                         }));
                     }
                     row.end(page);
                 });
        EXPECT_EQ(ending.result, row.result);
        EXPECT_EQ(ending.checked, row.checked);
    }
}

// A title, text and label containing markup must appear as literal characters. The text and label
// read back unchanged, the title is the raw string, and no img, script or b element exists on the
// page.
TEST_F(MessageDialogTest, TextsShowAsCharacters) {
    const std::string text = "<img src=x onerror=\"window.ran = 1\"> & <b>not bold</b>";
    show("<i>title</i>", text, "<script>window.ran = 2</script>", false,
         [&](HtmlDialogDriver& page) {
             EXPECT_EQ(page.text(MessagePage::TEXT), text);
             EXPECT_EQ(page.text(MessagePage::CHECKBOX_TEXT), "<script>window.ran = 2</script>");
             EXPECT_EQ(gtk_window_get_title(page.dialog().frame()), std::string("<i>title</i>"));
             // window.ran stays undefined when neither the onerror handler nor the script ran, and
             // the element count is 0, giving "undefined0".
             EXPECT_EQ(page.evaluate("return String(window.ran) + document.querySelectorAll("
                                     "'img, script, b').length;"),
                       "undefined0");
             page.key(GDK_KEY_Escape);
         });
}

}  // namespace

// The message dialog on a display: title, text, checkbox and how it ends.
#include "products/zezuridozu/gui/MessageDialog.h"

#include <gdk/gdkkeysyms.h>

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

constexpr const char* TRAINING_OFF_TEXT =
    "During the time you have used this spam filter, its ability to detect spam has developed. "
    "If you feel that it's performing well enough, you can turn off the training completely.\n\n"
    "You do this by setting the training mode to 'off' under the 'Settings->advanced settings' "
    "page or by selecting the checkbox below.\n\nYou can always change this back at any time "
    "later if you wish to pick up training again. For more information please see the manual.";

struct Ending {
    int result;
    bool checked;
};

class MessageDialogTest : public tests::support::DialogTestFixture {
protected:
    Ending show(const std::string& title, const std::string& text, const std::string& label,
             bool initiallyChecked, std::function<void(HtmlDialogDriver&)> steps) {
        MessageDialog dialog(title, text, label, initiallyChecked, 0, icons, services);
        HtmlDialogDriver::whenLoaded(dialog.host(), std::move(steps));
        const int result = dialog.run();
        return {result, dialog.checked()};
    }
};

TEST_F(MessageDialogTest, ShowsTitleTextAndCheckbox) {
    show("Filter Development", TRAINING_OFF_TEXT, "Turn training off?", false,
         [](HtmlDialogDriver& page) {
        EXPECT_EQ(gtk_window_get_title(page.dialog().frame()), std::string("Filter Development"));
        EXPECT_NE(gtk_window_get_icon(page.dialog().frame()), nullptr) << "the application icon";
        // Read as the page renders it: each line break of the text a line break.
        EXPECT_EQ(page.evaluate("return document.getElementById('MESSAGE_TEXT').innerText;"),
                  TRAINING_OFF_TEXT);
        EXPECT_EQ(page.text(MessagePage::CHECKBOX_TEXT), "Turn training off?");
        EXPECT_EQ(page.checked(MessagePage::CHECKBOX), false);
        EXPECT_EQ(page.value(MessagePage::OK_BUTTON), "  Ok  ");
        page.screenshot("message-dialog");
        page.key(GDK_KEY_Escape);
    });
}

TEST_F(MessageDialogTest, OkReadsTheCheckboxAndClosingKeepsTheStartValue) {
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
        const Ending ending = show("Welcome", "Text", "Don't show me again.", row.initiallyChecked,
                             [&](HtmlDialogDriver& page) {
            if (row.tickIt) {
                tick(page);
                EXPECT_TRUE(page.waitUntil(
                    [&] { return page.checked(MessagePage::CHECKBOX) == !row.initiallyChecked; }));
            }
            row.end(page);
        });
        EXPECT_EQ(ending.result, row.result);
        EXPECT_EQ(ending.checked, row.checked);
    }
}

TEST_F(MessageDialogTest, TextsShowAsCharacters) {
    const std::string text = "<img src=x onerror=\"window.ran = 1\"> & <b>not bold</b>";
    show("<i>title</i>", text, "<script>window.ran = 2</script>", false,
         [&](HtmlDialogDriver& page) {
        EXPECT_EQ(page.text(MessagePage::TEXT), text);
        EXPECT_EQ(page.text(MessagePage::CHECKBOX_TEXT), "<script>window.ran = 2</script>");
        EXPECT_EQ(gtk_window_get_title(page.dialog().frame()), std::string("<i>title</i>"));
        EXPECT_EQ(page.evaluate("return String(window.ran) + document.querySelectorAll("
                                "'img, script, b').length;"),
                  "undefined0");
        page.key(GDK_KEY_Escape);
    });
}

}  // namespace

#include "products/zezuridozu/gui/GuiDialog.h"

#include <gdk/gdkkeysyms.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "MainWindowFixture.h"
#include "products/zezuridozu/gui/MainWindowMessages.h"
#include "support/MainLoop.h"
#include "windows/html/ModalResult.h"
#include "windows/window/RegisterWindowMessage.h"
#include "windows/window/WindowMessages.h"
#include "windows/window/statusarea/TrayMessages.h"

namespace tests::mainwindow {
namespace {

using products::zezuridozu::gui::ClassificationOutcome;
using products::zezuridozu::gui::CopyDataStruct;
using products::zezuridozu::gui::GuiDialog;
using support::HtmlDialogDriver;
using windows::html::IDOK;
namespace statusarea = windows::window::statusarea;

// Long enough for a posted message or a page event to have been handled, for
// the checks that something did NOT happen.
constexpr std::chrono::milliseconds SETTLE_TIME{500};

struct PageCase {
    int page;
    std::string name;
    std::vector<std::string> texts;
};

const std::vector<std::string> LAYOUT = {"Welcome", "Settings", "Statistics", "Manual",
                                         "Shutdown", "[About]",  "[Donate]",   "[Contact us]"};

const std::vector<PageCase> PAGES = {
    {200, "welcome", {"Welcome to Zorbel Spam Filter!"}},
    {201, "settings", {"Start automatically", "advanced settings>>"}},
    {202,
     "advanced",
     {"Spam sensitivity", "Very high", "High (default)", "Training mode", "Always", "Automatic",
      "Off", "Stop spam in the following e-mail programs"}},
    {205,
     "statistics",
     {"Trained with number of good: 2 (66%)", "Trained with number of spam: 1 (34%)",
      "Filter efficiency min(good,spam): 1", "Efficiency", "Expected spam recognition", "0-9",
      "0-9%", "10-29", "10-49%", "30-79", "50-79%", "80-199", "80-89%", "200+", "90-99%"}},
    {206, "shutdown", {"Are you sure you want exit?", "Yes", "No"}},
    {207, "about", {"Thank you for using Zorbel Spam Filter v1.2"}},
    {208, "donate", {"Donate"}},
    {209, "contact", {"Technical support", "General Questions", "Homepage"}},
    {210, "manual", {"manual"}},
};

// Every page opens in the window with the shared layout and its own texts;
// its picture goes to build/screens (named with the scale under GDK_SCALE=2).
TEST_F(MainWindowTest, EveryPageShowsItsTextsInTheSharedLayout) {
    stores.train(false, {"hello"}, 2);
    stores.train(true, {"cheap"}, 1);
    std::vector<std::string> titles;
    const int result = run([&](HtmlDialogDriver& page) {
        for (const PageCase& row : PAGES) {
            SCOPED_TRACE(row.name);
            if (row.page != 200) {
                show(page, row.page);
            }
            const std::string text = pageText(page);
            for (const std::string& expected : LAYOUT) {
                EXPECT_NE(text.find(expected), std::string::npos) << expected;
            }
            for (const std::string& expected : row.texts) {
                EXPECT_NE(text.find(expected), std::string::npos) << expected << "\nin\n" << text;
            }
            titles.push_back(page.evaluate("return document.title;").value_or(""));
            page.screenshot("main-" + std::to_string(row.page) + "-" + row.name);
        }
        page.dialog().endDialog(IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(titles, std::vector<std::string>(PAGES.size(), "Zorbel Spam Filter"));
    EXPECT_TRUE(boxes.boxes.empty());
}

// Opening hands the interceptor the window and the program list and shows the
// tray icon; a tray that cannot take it is reported once with the advice, and
// the window goes on.
TEST_F(MainWindowTest, OpeningWiresTheInterceptorAndTheTray) {
    struct Case {
        std::string name;
        bool trayRuns;
        std::size_t reports;
    };
    for (const Case& row : {Case{"tray", true, 0}, Case{"no tray", false, 1}}) {
        SCOPED_TRACE(row.name);
        dialog.reset();
        boxes.boxes.clear();
        tray = RecordingTray{};
        tray.trayRuns = row.trayRuns;
        interceptor = RecordingInterceptor{};
        loads = 1;
        run([&](HtmlDialogDriver& page) {
            EXPECT_NE(interceptor.window, 0u);
            EXPECT_EQ(tray.window, interceptor.window);
            EXPECT_NE(tray.icon, nullptr);
            EXPECT_FALSE(tray.icon->pixmaps().empty());
            page.dialog().endDialog(IDOK);
        });
        EXPECT_EQ(tray.shown, row.trayRuns);
        EXPECT_EQ(interceptor.programLists.size(), 1u);
        EXPECT_EQ(interceptor.guardAllCalls, 1);
        ASSERT_EQ(boxes.boxes.size(), row.reports);
        if (row.reports != 0) {
            EXPECT_NE(boxes.boxes[0].text.find(
                          "No tray runs on this desktop.\n\nYou will not be able to launch the "
                          "application from the system tray.\n"),
                      std::string::npos)
                << boxes.boxes[0].text;
        }
    }
}

// The advanced page shows the configuration, and every click writes it back
// at once.
TEST_F(MainWindowTest, AdvancedSettingsRoundTripThroughTheConfiguration) {
    run([&](HtmlDialogDriver& page) {
        show(page, 202);
        EXPECT_EQ(page.checked("ADVANCED_TRAINING_RADIO_1"), true);
        EXPECT_EQ(page.checked("ADVANCED_SPAM_RADIO_2"), true);
        page.click("ADVANCED_TRAINING_RADIO_3");
        EXPECT_TRUE(page.waitUntil([&] { return configInt("TrainingMode") == 2; }));
        page.click("ADVANCED_SPAM_RADIO_1");
        EXPECT_TRUE(page.waitUntil([&] { return configInt("SpamSensitivity") == 0; }));
        // Leaving and coming back shows what was written.
        show(page, 200);
        show(page, 202);
        EXPECT_EQ(page.checked("ADVANCED_TRAINING_RADIO_3"), true);
        EXPECT_EQ(page.checked("ADVANCED_SPAM_RADIO_1"), true);
        page.dialog().endDialog(IDOK);
    });
    util::config::ConfigImpl saved(CONFIG_FILE, util::config::ConfigSource::FILE_NAME, files, files);
    EXPECT_EQ(saved.getInt("TrainingMode"), 2);
    EXPECT_EQ(saved.getInt("SpamSensitivity"), 0);
}

// The program list: entries from the database, Remove enabled by a
// selection, Add through the chooser (a program without a desktop entry is
// listed by its file name), and the interceptor told after each change.
TEST_F(MainWindowTest, ProgramListAddsAndRemovesPrograms) {
    window();
    programs->add("thunderbird", "Thunderbird Mail");
    programs->add("evolution", "Evolution <Mail & Calendar>");
    chooser.chosen = "/usr/local/bin/mutt-test";
    run([&](HtmlDialogDriver& page) {
        show(page, 202);
        EXPECT_EQ(page.evaluate("return [...document.getElementById('ADVANCED_MAIL_LIST').options]"
                                ".map(o => o.text + '=' + o.value).join('|');"),
                  "Thunderbird Mail=thunderbird|Evolution <Mail & Calendar>=evolution");
        EXPECT_EQ(page.evaluate("return document.getElementById('ADVANCED_REMOVE_FILE_BUTTON')"
                                ".disabled;"),
                  "true");
        page.evaluate("const list = document.getElementById('ADVANCED_MAIL_LIST');"
                      "list.selectedIndex = 1; list.dispatchEvent(new Event('change'));"
                      "return true;");
        EXPECT_TRUE(page.waitUntil([&] {
            return page.evaluate("return document.getElementById('ADVANCED_REMOVE_FILE_BUTTON')"
                                 ".disabled;") == "false";
        }));
        page.click("ADVANCED_REMOVE_FILE_BUTTON");
        EXPECT_TRUE(page.waitUntil([&] { return !boxes.boxes.empty(); }));
        page.click("ADVANCED_ADD_FILE_BUTTON");
        EXPECT_TRUE(page.waitUntil([&] { return boxes.boxes.size() == 2; }));
        // Adding the same program again changes nothing and says nothing.
        page.click("ADVANCED_ADD_FILE_BUTTON");
        support::pumpFor(SETTLE_TIME);
        EXPECT_EQ(page.evaluate("return [...document.getElementById('ADVANCED_MAIL_LIST').options]"
                                ".map(o => o.value).join('|');"),
                  "mutt-test|thunderbird");
        page.dialog().endDialog(IDOK);
    });
    ASSERT_EQ(boxes.boxes.size(), 2u);
    EXPECT_EQ(boxes.boxes[0].text,
              "If Evolution <Mail & Calendar> is currently running, you will have to restart it "
              "before the spam filter is deactivated.");
    EXPECT_EQ(boxes.boxes[1].text,
              "If mutt-test is currently running, you will have to restart it before the spam "
              "filter is activated.");
    EXPECT_FALSE(programs->contains("evolution"));
    ASSERT_GE(interceptor.programLists.size(), 3u);
    EXPECT_EQ(interceptor.programLists.back(),
              (std::vector<std::string>{"mutt-test", "thunderbird"}));
    EXPECT_TRUE(files.files.count(PROGRAMS_FILE));
}

// The checkbox writes the session's autostart entry at once and removes it
// again, and the configuration follows.
TEST_F(MainWindowTest, AutostartSwitchWritesAndRemovesTheEntry) {
    run([&](HtmlDialogDriver& page) {
        show(page, 201);
        EXPECT_EQ(page.checked("SETTINGS_START_AUTOMATICALLY_CHECKBOX"), false);
        page.click("SETTINGS_START_AUTOMATICALLY_CHECKBOX");
        EXPECT_TRUE(page.waitUntil([&] { return configBool("StartAutomatically"); }));
        EXPECT_EQ(autostartEntries(), std::vector<std::string>{"zorbel-spam-filter.desktop"});
        page.click("SETTINGS_START_AUTOMATICALLY_CHECKBOX");
        EXPECT_TRUE(page.waitUntil([&] { return !configBool("StartAutomatically"); }));
        EXPECT_TRUE(autostartEntries().empty());
        page.dialog().endDialog(IDOK);
    });
    EXPECT_TRUE(boxes.boxes.empty());
}

// The pages work from the keyboard: Tab reaches the menu's links and Space
// follows one (Enter is the window's own key).
TEST_F(MainWindowTest, KeyboardFollowsTheMenu) {
    run([&](HtmlDialogDriver& page) {
        // The first Tab may bring the focus into the page itself.
        const std::string focusedLink =
            "const e = document.activeElement; return e.closest('nav') && "
            "e.getAttribute('href') !== '200' ? e.getAttribute('href') : '';";
        for (int tab = 0; tab < 12 && page.evaluate(focusedLink).value_or("").empty(); ++tab) {
            page.key(GDK_KEY_Tab);
            // The key reaches the page on its own time: let it land before
            // asking where the focus is, or the next Tab overshoots.
            support::pumpFor(SETTLE_TIME);
        }
        const std::string target = page.evaluate(focusedLink).value_or("");
        ASSERT_FALSE(target.empty());
        page.key(GDK_KEY_space);
        EXPECT_TRUE(page.waitForLoads(2));
        EXPECT_EQ(page.evaluate("return location.pathname;"), "/" + target);
        page.dialog().endDialog(IDOK);
    });
}

// The close box and Escape only hide the window; Enter does nothing; a click
// on the tray icon brings it back; the program runs on throughout.
TEST_F(MainWindowTest, CloseBoxOnlyHidesAndTheTrayShowsAgain) {
    const int result = run([&](HtmlDialogDriver& page) {
        GuiDialog& main = *dialog;
        GtkWidget* frame = GTK_WIDGET(main.host().frame());
        page.closeBox();
        EXPECT_TRUE(page.waitUntil([&] { return !gtk_widget_get_visible(frame); }));
        EXPECT_FALSE(main.isVisible());
        windows.sendMessage(main.host().windowHandle(), statusarea::STATUS_CALLBACK_MESSAGE,
                            statusarea::STATUS_ICON_ID, 513);  // a press is no click
        EXPECT_FALSE(gtk_widget_get_visible(frame));
        windows.sendMessage(main.host().windowHandle(), statusarea::STATUS_CALLBACK_MESSAGE,
                            statusarea::STATUS_ICON_ID, statusarea::MOUSE_LEFT_BUTTON_UP);
        EXPECT_TRUE(page.waitUntil([&] { return gtk_widget_get_visible(frame); }));
        EXPECT_TRUE(main.isVisible());
        page.key(GDK_KEY_Escape);
        EXPECT_TRUE(page.waitUntil([&] { return !gtk_widget_get_visible(frame); }));
        windows.sendMessage(main.host().windowHandle(), statusarea::STATUS_CALLBACK_MESSAGE,
                            statusarea::STATUS_ICON_ID, statusarea::MOUSE_RIGHT_BUTTON_UP);
        EXPECT_TRUE(page.waitUntil([&] { return gtk_widget_get_visible(frame); }));
        page.key(GDK_KEY_Return);
        support::pumpFor(SETTLE_TIME);
        EXPECT_NE(main.host().windowHandle(), 0u);
        EXPECT_EQ(tray.removes, 0);
        page.dialog().endDialog(IDOK);
    });
    EXPECT_EQ(result, IDOK);
}

// Four trainings of a store save nothing, the fifth saves it; the shutdown
// page's Yes removes the tray icon, saves what is pending and ends the run.
TEST_F(MainWindowTest, TrainingsAreSavedEveryFifthAndAtShutdown) {
    const auto savesOf = [&](const std::string& name) {
        return std::count(stores.files.saves.begin(), stores.files.saves.end(), name);
    };
    const int result = run([&](HtmlDialogDriver& page) {
        stores.train(false, {"hello"}, 4);
        support::pumpFor(SETTLE_TIME);
        EXPECT_EQ(savesOf("good.dat"), 0);
        stores.train(false, {"hello"}, 1);
        EXPECT_TRUE(page.waitUntil([&] { return savesOf("good.dat") == 1; }));
        stores.train(false, {"hello"}, 2);
        stores.train(true, {"cheap"}, 3);
        show(page, 206);
        page.click("SHUTDOWN_YES");
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(savesOf("good.dat"), 2);
    EXPECT_EQ(savesOf("spam.dat"), 1);
    EXPECT_EQ(tray.removes, 1);
    // No longer observing: a training after the run posts nothing and saves nothing.
    stores.train(true, {"cheap"}, 5);
    EXPECT_EQ(savesOf("spam.dat"), 1);
}

// A request is answered with the path's verdict and the statistics page
// shows the new figures when the user trained; a request without a verdict
// gets the default answer.
TEST_F(MainWindowTest, RequestsAreAnsweredAndRefreshTheStatistics) {
    run([&](HtmlDialogDriver& page) {
        show(page, 205);
        GuiDialog& main = *dialog;
        const std::string message = "x";
        CopyDataStruct request{0, 1, message.data()};
        ClassificationOutcome outcome;
        outcome.askedUser = true;
        outcome.verdictSpam = true;
        requests.outcome = outcome;
        stores.train(true, {"cheap"}, 1);
        EXPECT_EQ(windows.sendMessage(main.host().windowHandle(), windows::window::WM_COPYDATA, 0,
                                      reinterpret_cast<std::intptr_t>(&request)),
                  2);
        EXPECT_EQ(page.text("STATISTICS_NUMBER_OF_SPAM"), "Trained with number of spam: 1 (100%)");
        requests.outcome.reset();
        EXPECT_EQ(windows.sendMessage(main.host().windowHandle(), windows::window::WM_COPYDATA, 0,
                                      reinterpret_cast<std::intptr_t>(&request)),
                  0);
        page.dialog().endDialog(IDOK);
    });
    ASSERT_EQ(requests.seen.size(), 2u);
    EXPECT_EQ(requests.seen[0].trainingMode, 0);
    EXPECT_EQ(requests.seen[0].spamSensitivityMode, 1);
}

// Training off is offered once, when the second store reaches 100 while the
// window runs; accepting it writes training mode "Off".
TEST_F(MainWindowTest, TrainingOffIsOfferedOnceBothStoresReachAHundred) {
    stores.train(false, {"hello"}, 100);
    stores.train(true, {"cheap"}, 99);
    advisor.answer = true;
    run([&](HtmlDialogDriver& page) {
        const std::string message = "x";
        CopyDataStruct request{0, 1, message.data()};
        ClassificationOutcome outcome;
        outcome.askedUser = true;
        requests.outcome = outcome;
        const auto send = [&] {
            windows.sendMessage(dialog->host().windowHandle(), windows::window::WM_COPYDATA, 0,
                                reinterpret_cast<std::intptr_t>(&request));
        };
        send();
        support::pumpFor(SETTLE_TIME);
        EXPECT_EQ(advisor.questions, 0);
        stores.train(true, {"cheap"}, 1);
        send();
        EXPECT_TRUE(page.waitUntil([&] { return configInt("TrainingMode") == 2; }));
        send();
        support::pumpFor(SETTLE_TIME);
        EXPECT_EQ(advisor.questions, 1);
        page.dialog().endDialog(IDOK);
    });
}

// The interceptor's guard message guards that process; a tray that comes back
// gets the icon again and every process is guarded again.
TEST_F(MainWindowTest, GuardAndTaskbarCreatedMessages) {
    run([&](HtmlDialogDriver& page) {
        const windows::window::WindowHandle handle = dialog->host().windowHandle();
        EXPECT_EQ(windows.sendMessage(handle, products::zezuridozu::gui::WM_GUARD_PROCESS, 4242, 0), 0);
        EXPECT_EQ(interceptor.guarded, std::vector<std::uint32_t>{4242});
        tray.shown = false;  // the tray went away and knows the icon no more
        EXPECT_EQ(windows.sendMessage(
                      handle, windows::window::registerWindowMessage(statusarea::TASKBAR_CREATED), 0, 0),
                  1);
        EXPECT_TRUE(tray.shown);
        EXPECT_EQ(tray.adds, 2);
        EXPECT_EQ(interceptor.guardAllCalls, 2);
        page.dialog().endDialog(IDOK);
    });
}

// Started minimised the window stays out of sight, with the tray icon and
// the interceptor set up all the same, until the icon is clicked.
TEST_F(MainWindowTest, StartedMinimisedShowsNothingUntilTheIconIsClicked) {
    run(
        [&](HtmlDialogDriver& page) {
            GtkWidget* frame = GTK_WIDGET(dialog->host().frame());
            page.waitUntil([&] { return !gtk_widget_get_visible(frame); });
            EXPECT_FALSE(gtk_widget_get_visible(frame));
            EXPECT_TRUE(tray.shown);
            EXPECT_NE(interceptor.window, 0u);
            windows.sendMessage(dialog->host().windowHandle(), statusarea::STATUS_CALLBACK_MESSAGE,
                                statusarea::STATUS_ICON_ID, statusarea::MOUSE_LEFT_BUTTON_UP);
            EXPECT_TRUE(page.waitUntil([&] { return gtk_widget_get_visible(frame); }));
            page.dialog().endDialog(IDOK);
        },
        true);
}

// The session's end cleans up and ends the run, saving what is pending.
TEST_F(MainWindowTest, SessionEndSavesAndEnds) {
    const int result = run([&](HtmlDialogDriver& page) {
        stores.train(false, {"hello"}, 1);
        windows.postMessage(dialog->host().windowHandle(),
                            products::zezuridozu::gui::WM_ENDSESSION, 0, 0);
        (void)page;
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(std::count(stores.files.saves.begin(), stores.files.saves.end(), "good.dat"), 1);
    EXPECT_EQ(tray.removes, 1);
}

// The manual opens from the program's folder, the path as it is.
TEST_F(MainWindowTest, ManualOpensBesideTheProgram) {
    run([&](HtmlDialogDriver& page) {
        show(page, 210);
        page.click("MANUAL_OPEN");
        support::pumpFor(SETTLE_TIME);
        page.dialog().endDialog(IDOK);
    });
    // The sandbox's desktop knows no browser: the failure is reported with
    // the address it tried, and the window stays.
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_NE(boxes.boxes[0].text.find("file://" + std::filesystem::current_path().string() +
                                       "/manual.html"),
              std::string::npos)
        << boxes.boxes[0].text;
}

}  // namespace
}  // namespace tests::mainwindow

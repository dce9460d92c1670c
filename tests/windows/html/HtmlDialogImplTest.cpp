/*
 * Tests HtmlDialogImpl, a modal dialog that shows a bundled web page in a WebKit view and binds
 * page elements to members of a content object. TestContent supplies event bindings and data
 * exchange for every binding kind, plus one binding per kind whose element no page has. It also
 * offers hooks that tests fill with lambdas for OK, Cancel, opening and window messages. run()
 * registers steps with HtmlDialogDriver::whenLoaded to act once the page has loaded, then blocks
 * in doModal until a step ends the dialog, usually with Escape. TearDown turns every report the
 * reporter caught into a failure, so a test that expects a report clears it.
 */
#include "windows/html/HtmlDialogImpl.h"

#include <arpa/inet.h>
#include <gdk/gdkkeysyms.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <webkit2/webkit2.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "fakes/RecordingExceptionReporter.h"
#include "fakes/RecordingLinkOpener.h"
#include "support/HtmlDialogDriver.h"
#include "support/MainLoop.h"
#include "support/PrivateRuntimeFolder.h"
#include "support/WindowClient.h"
#include "windows/html/DialogMessages.h"
#include "windows/html/HtmlDialogException.h"
#include "windows/html/ModalResult.h"
#include "windows/html/ResourceScheme.h"
#include "windows/window/WindowListenerImpl.h"
#include "windows/window/WindowManagerImpl.h"
#include "windows/window/WindowMessages.h"
#include "windows/window/channel/MessageClientImpl.h"

namespace {

using tests::support::HtmlDialogDriver;
using windows::html::DataExchange;
using windows::html::DialogFrame;
using windows::html::ElementEvent;
using windows::html::EventBinding;
using windows::html::ExchangeDirection;
using windows::html::HtmlDialog;
using windows::html::HtmlDialogImpl;
using windows::html::IDCANCEL;
using windows::html::IDOK;
using windows::window::MessageResult;

/// The web processes this process has started and that still run.
int webProcesses() {
    // Counts the running children of this process whose command name is the web process name, by
    // reading each /proc entry's stat file.
    int count = 0;
    const std::string self = std::to_string(getpid());
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        gchar* contents = nullptr;
        // A process may end while it is read; it then counts no more.
        if (!g_file_get_contents((entry.path() / "stat").c_str(), &contents, nullptr, nullptr)) {
            // Entries that are not processes have no stat file and are skipped the same way.
            continue;
        }
        const std::string text = contents;
        g_free(contents);
        // The name lies between the first '(' and the last ')', so a name that itself holds ')'
        // stays whole. The state and parent fields follow ") ", so close + 2 must still lie within
        // the text.
        const auto open = text.find('(');
        const auto close = text.rfind(')');
        if (open == std::string::npos || close == std::string::npos || close + 2 > text.size()) {
            continue;
        }
        // Worked: "1234 (WebKitWebProces) S 1000 ..." gives state "S" and parent "1000".
        std::istringstream fields(text.substr(close + 2));
        std::string state;
        std::string parent;
        fields >> state >> parent;
        // The kernel keeps 15 characters of a command's name.
        if (parent == self && text.substr(open + 1, close - open - 1) == "WebKitWebProces") {
            ++count;
        }
    }
    return count;
}

constexpr DialogFrame TEST_FRAME{901, "Host test", 420, 300};
constexpr int TEST_PAGE = 901;
constexpr int SECOND_PAGE = 902;
// The page that asks a server for a script, a style sheet and a frame, used to check that all
// three are refused.
constexpr int POLICY_PAGE = 903;

/// A dialog's side of the host, with every binding kind and one binding of
/// each kind whose element no page has.
class TestContent : public windows::html::HtmlDialogContent {
public:
    // These members are bound to elements of TEST_PAGE. Their starting values are what the first
    // test expects to find on the page.
    std::string title = "Hello";
    std::string html = "<b>bold</b>";
    std::string name = "Ann";
    std::string note = "first line";
    bool check = true;
    // The radio index counts from 0 while the element ids count from 1, so 1 checks GROUP_2.
    int radio = 1;
    // Index 2 selects the third option, whose value is "c".
    int listIndex = 2;
    std::string listValue;

    // No page has the elements bound to these members, so each must come back from an exchange
    // unchanged.
    std::string missingText = "keep";
    std::string missingValue = "keep";
    bool missingCheck = true;
    int missingRadio = 7;
    int missingIndex = 7;
    std::string missingSelectValue = "keep";

    int buttonClicks = 0;
    int listChanges = 0;
    std::vector<EventBinding> extraBindings;
    std::function<void(HtmlDialog&)> okAction;      // empty: the host's own
    std::function<void(HtmlDialog&)> cancelAction;  // empty: the host's own
    // Returning nullopt leaves the message to the host; returning a value answers it.
    std::function<std::optional<MessageResult>(std::uint32_t)> procedure;
    std::function<void(HtmlDialog&)> openingAction;

    // A BUTTON click reads the page into the members, and a LIST change is only counted. Tests add
    // bindings such as OPEN_NESTED to extraBindings before the dialog runs.
    std::vector<EventBinding> eventMap() override {
        std::vector<EventBinding> map = {
            {"BUTTON", ElementEvent::Click,
             [this](HtmlDialog& dialog) {
                 ++buttonClicks;
                 dialog.updateData(ExchangeDirection::FromPage);
             }},
            {"LIST", ElementEvent::Change, [this](HtmlDialog&) { ++listChanges; }}};
        map.insert(map.end(), extraBindings.begin(), extraBindings.end());
        return map;
    }

    // The same calls both fill the page and read it back; the exchange object decides the
    // direction.
    void doDataExchange(DataExchange& exchange) override {
        exchange.innerText("TITLE", title);
        exchange.innerHtml("HTMLBOX", html);
        exchange.value("NAME", name);
        exchange.value("NOTE", note);
        exchange.checked("CHECK", check);
        exchange.radioIndex("GROUP", radio);
        // select binds both the index and the value of the selected option, so one call keeps
        // listIndex and listValue in step.
        exchange.select("LIST", listIndex, listValue);
        exchange.innerText("MISSING_TEXT", missingText);
        exchange.value("MISSING_VALUE", missingValue);
        exchange.checked("MISSING_CHECK", missingCheck);
        exchange.radioIndex("MISSING_GROUP", missingRadio);
        exchange.select("MISSING_LIST", missingIndex, missingSelectValue);
    }

    void onOpening(HtmlDialog& dialog) override {
        if (openingAction) {
            openingAction(dialog);
        }
    }
    void onDocumentComplete(HtmlDialog&) override {}

    std::optional<MessageResult> windowProcedure(HtmlDialog&, std::uint32_t message, std::uintptr_t,
                                                 std::intptr_t) override {
        return procedure ? procedure(message) : std::nullopt;
    }

    // An empty action falls back to the host's ok() or cancel(), which the Enter and Escape rows
    // rely on.
    void onOk(HtmlDialog& dialog) override { okAction ? okAction(dialog) : dialog.ok(); }
    void onCancel(HtmlDialog& dialog) override {
        cancelAction ? cancelAction(dialog) : dialog.cancel();
    }
};

class HtmlDialogImplTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(gdk_display_get_default(), nullptr)
            << "GUI tests need a display: run them under xvfb-run -a dbus-run-session";
    }

    void TearDown() override {
        // Every report is a failure, so a test expecting one must clear reporter.reports before
        // TearDown.
        for (const auto& report : reporter.reports) {
            ADD_FAILURE() << "reported: " << report.location.method << ": " << report.message;
        }
    }

    /// Runs a dialog on `page` whose `steps` act once its page has loaded.
    int run(int page, std::function<void(HtmlDialogDriver&)> steps) {
        // Parent handle 0 gives the dialog no owner window.
        HtmlDialogImpl dialog(TEST_FRAME, page, 0, content, services);
        HtmlDialogDriver::whenLoaded(dialog, std::move(steps));
        // Returns the value the dialog ended with: IDOK, IDCANCEL or whatever a handler passed to
        // endDialog.
        return dialog.doModal();
    }

    tests::fakes::RecordingExceptionReporter reporter;
    // The same recording reporter serves as both of the manager's reporters.
    windows::window::WindowManagerImpl windows{reporter, reporter};
    tests::fakes::RecordingLinkOpener links;
    windows::html::HtmlDialogServices services{windows, reporter, reporter, links};
    TestContent content;
};

TEST_F(HtmlDialogImplTest, ExchangeFillsThePageAndReadsItBackSkippingMissingElements) {
    const int result = run(TEST_PAGE, [&](HtmlDialogDriver& page) {
        EXPECT_EQ(page.text("TITLE"), "Hello");
        EXPECT_EQ(page.evaluate("return document.getElementById('HTMLBOX').innerHTML;"),
                  "<b>bold</b>");
        EXPECT_EQ(page.value("NAME"), "Ann");
        EXPECT_EQ(page.value("NOTE"), "first line");
        EXPECT_EQ(page.checked("CHECK"), true);
        EXPECT_EQ(page.checked("GROUP_2"), true);
        EXPECT_EQ(page.value("LIST"), "c");
        EXPECT_EQ(content.listValue, "c") << "the value of the option the index selected";
        page.screenshot("host-test-page");

        // The change event is dispatched by hand, because setting selectedIndex from script fires
        // none. The script returns true so that evaluate has a value to give back.
        page.evaluate(
            "document.getElementById('NAME').value = 'Bob';"
            "document.getElementById('NOTE').value = 'typed';"
            "document.getElementById('CHECK').checked = false;"
            "document.getElementById('GROUP_3').checked = true;"
            "document.getElementById('LIST').selectedIndex = 1;"
            "document.getElementById('LIST').dispatchEvent(new Event('change'));"
            "return true;");
        // Clicking the label inside the button checks that the binding also catches clicks on
        // child elements.
        ASSERT_TRUE(page.click("BUTTON_LABEL")) << "a click inside the bound element";
        ASSERT_TRUE(page.waitUntil([&] { return content.buttonClicks == 1; }));
        EXPECT_TRUE(page.waitUntil([&] { return content.listChanges == 1; }));
        // Escape cancels, yet the members already hold the page's values, because the button
        // handler read them before.
        page.key(GDK_KEY_Escape);
    });

    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(content.name, "Bob");
    EXPECT_EQ(content.note, "typed");
    EXPECT_FALSE(content.check);
    // Checking GROUP_3 on the page reads back as index 2.
    EXPECT_EQ(content.radio, 2);
    EXPECT_EQ(content.listIndex, 1);
    EXPECT_EQ(content.listValue, "b");
    // The elements are missing, so none of these members was touched.
    EXPECT_EQ(content.missingText, "keep");
    EXPECT_EQ(content.missingValue, "keep");
    EXPECT_TRUE(content.missingCheck);
    EXPECT_EQ(content.missingRadio, 7);
    EXPECT_EQ(content.missingIndex, 7);
    EXPECT_EQ(content.missingSelectValue, "keep");
}

TEST_F(HtmlDialogImplTest, NavigatingAwayAndBackShowsTheMembersAsTheyAreNow) {
    run(TEST_PAGE, [&](HtmlDialogDriver& page) {
        // The members change while the page is shown; the next load fills the new page from the
        // members as they are then.
        content.name = "changed while away";
        content.title = "second title";
        ASSERT_TRUE(page.click("LINK_NEXT"));
        // The load count rises to 2 after the link and to 3 after going back.
        ASSERT_TRUE(page.waitForLoads(2));
        EXPECT_EQ(page.text("TITLE"), "second title");
        EXPECT_FALSE(page.value("NAME")) << "the second page has no such field";
        // The BACK link names another authority, yet the bundled page still loads and its address
        // keeps that authority.
        ASSERT_TRUE(page.click("BACK")) << "a link with another authority";
        ASSERT_TRUE(page.waitForLoads(3));
        EXPECT_EQ(page.value("NAME"), "changed while away");
        EXPECT_EQ(page.dialog().document()->address(), "res://elsewhere.exe/901");
        page.key(GDK_KEY_Escape);
    });
}

TEST_F(HtmlDialogImplTest, ReloadKeysAndTheRightButtonNeverReachThePage) {
    run(TEST_PAGE, [&](HtmlDialogDriver& page) {
        // A menu would be one more window on the screen.
        const auto shownWindows = [] {
            GList* windows = gtk_window_list_toplevels();
            int shown = 0;
            for (GList* window = windows; window != nullptr; window = window->next) {
                shown += gtk_widget_get_mapped(GTK_WIDGET(window->data)) ? 1 : 0;
            }
            g_list_free(windows);
            return shown;
        };
        const int shown = shownWindows();
        struct Key {
            const char* name;
            unsigned int keyval;
            bool reachesPage;
        };
        // F5 and the two reload keys must be kept from the page, while a letter and the menu key
        // reach it. The menu key must open no menu.
        for (const Key& key :
             {Key{"F5", GDK_KEY_F5, false}, Key{"refresh key", GDK_KEY_Refresh, false},
              Key{"reload key", GDK_KEY_Reload, false}, Key{"a letter", GDK_KEY_x, true},
              Key{"the menu key", GDK_KEY_Menu, true}}) {
            SCOPED_TRACE(key.name);
            // The page's own script counts keys in window.keys; it is reset before each key.
            page.evaluate("window.keys = 0; return true;");
            page.key(key.keyval);
            // The pause gives a key that does reach the page time to be counted.
            tests::support::pumpFor(std::chrono::milliseconds(200));
            EXPECT_EQ(page.evaluate("return window.keys;"), key.reachesPage ? "1" : "0");
        }
        // The load count is still 1, so none of the keys reloaded the page.
        EXPECT_EQ(page.dialog().completedLoads(), 1) << "nothing reloaded";
        EXPECT_EQ(shownWindows(), shown) << "the menu key showed no menu";

        page.evaluate("window.contextMenus = 0; return true;");
        // Button 3, the right button, must reach neither the page's mousedown nor its contextmenu
        // handler.
        page.button("CHECK", 3);
        tests::support::pumpFor(std::chrono::milliseconds(300));
        EXPECT_EQ(page.evaluate("return [window.mouseDowns, window.contextMenus];"), "[0,0]");
        EXPECT_EQ(shownWindows(), shown) << "no menu opened";
        page.button("CHECK", 1);
        EXPECT_TRUE(page.waitUntil([&] {
            return page.evaluate("return window.mouseDowns;") == std::string("1");
        })) << "the left button does reach the page";
        page.key(GDK_KEY_Escape);
    });
}

TEST_F(HtmlDialogImplTest, EnterEscapeAndTheCloseBoxGiveTheCommands) {
    struct Row {
        const char* name;
        std::function<void(HtmlDialogDriver&)> act;
        std::function<void(HtmlDialog&)> okAction;
        std::function<void(HtmlDialog&)> cancelAction;
        int result;
    };
    const auto key = [](unsigned int keyval) {
        return [keyval](HtmlDialogDriver& page) { page.key(keyval); };
    };
    const auto closeBox = [](HtmlDialogDriver& page) { page.closeBox(); };
    // Sends a window message straight to the dialog's handle, as another part of the program
    // would.
    const auto message = [this](std::uint32_t number, std::uintptr_t wParam) {
        return [this, number, wParam](HtmlDialogDriver& page) {
            windows.sendMessage(page.dialog().windowHandle(), number, wParam, 0);
        };
    };
    // A handler that ends the dialog with its own result in place of the host's OK or Cancel.
    const auto overridden = [](int result) {
        return [result](HtmlDialog& dialog) { dialog.endDialog(result); };
    };
    const Row rows[] = {
        {"Enter", key(GDK_KEY_Return), {}, {}, IDOK},
        {"keypad Enter", key(GDK_KEY_KP_Enter), {}, {}, IDOK},
        {"Escape", key(GDK_KEY_Escape), {}, {}, IDCANCEL},
        {"close box", closeBox, {}, {}, IDCANCEL},
        {"Enter overridden", key(GDK_KEY_Return), overridden(5), {}, 5},
        {"Escape overridden", key(GDK_KEY_Escape), {}, overridden(6), 6},
        {"close box overridden", closeBox, {}, overridden(6), 6},
        {"WM_CLOSE", message(windows::html::WM_CLOSE, 0), {}, {}, IDCANCEL},
        {"WM_COMMAND IDOK", message(windows::html::WM_COMMAND, IDOK), {}, {}, IDOK},
        {"WM_COMMAND IDCANCEL overridden",
         message(windows::html::WM_COMMAND, IDCANCEL),
         {},
         overridden(6),
         6},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Fresh content for each row, so one row's actions and typed name do not leak into the
        // next.
        content = TestContent();
        content.okAction = row.okAction;
        content.cancelAction = row.cancelAction;
        const int result = run(TEST_PAGE, [&](HtmlDialogDriver& page) {
            page.evaluate("document.getElementById('NAME').value = 'typed'; return true;");
            row.act(page);
        });
        EXPECT_EQ(result, row.result);
        // Only the host's own OK reads the page. So "typed" reaches name only when the result is
        // IDOK, and the overridden Enter, which ends with 5, leaves "Ann".
        EXPECT_EQ(content.name, row.result == IDOK ? "typed" : "Ann")
            << "the host's OK reads the page first";
    }
}

TEST_F(HtmlDialogImplTest, ADialogOpenedFromAHandlerRunsOnTopAndReturnsFirst) {
    TestContent nestedContent;
    nestedContent.name = "nested";
    int nestedResult = 0;
    GtkWindow* nestedParent = nullptr;
    int processesBelow = 0;
    int processesNested = 0;
    content.extraBindings.push_back(
        {"OPEN_NESTED", ElementEvent::Click, [&](HtmlDialog& outer) {
             // Passing the outer dialog's handle as parent makes the nested frame transient for
             // the outer frame, which is checked below.
             HtmlDialogImpl nested(TEST_FRAME, TEST_PAGE, outer.windowHandle(), nestedContent,
                                   services);
             HtmlDialogDriver::whenLoaded(nested, [&](HtmlDialogDriver& page) {
                 nestedParent = gtk_window_get_transient_for(page.dialog().frame());
                 processesNested = webProcesses();
                 EXPECT_EQ(page.value("NAME"), "nested");
                 page.evaluate(
                     "document.getElementById('NAME').value = 'from nested'; return true;");
                 page.key(GDK_KEY_Return);
             });
             // doModal runs inside the outer click handler, so that handler returns only after the
             // nested dialog ends.
             nestedResult = nested.doModal();
             content.title = "nested returned " + std::to_string(nestedResult);
             // Writes the new title into the outer page; the outer step waits for "nested returned
             // 1", the IDOK result.
             outer.updateData(ExchangeDirection::IntoPage);
         }});
    GtkWindow* outerFrame = nullptr;
    run(TEST_PAGE, [&](HtmlDialogDriver& page) {
        outerFrame = page.dialog().frame();
        processesBelow = webProcesses();
        ASSERT_TRUE(page.click("OPEN_NESTED"));
        ASSERT_TRUE(page.waitUntil([&] { return nestedResult != 0; }));
        EXPECT_TRUE(page.waitUntil(
            [&] { return page.text("TITLE") == std::optional<std::string>("nested returned 1"); }));
        page.key(GDK_KEY_Escape);
    });
    EXPECT_EQ(nestedResult, IDOK);
    EXPECT_EQ(nestedContent.name, "from nested");
    EXPECT_EQ(nestedParent, outerFrame);
    // One web process both before and during the nested dialog.
    EXPECT_EQ(processesBelow, 1);
    EXPECT_EQ(processesNested, 1) << "the nested page shares the web process";
}

TEST_F(HtmlDialogImplTest, AHiddenDialogKeepsRunningAndAnsweringMessages) {
    constexpr std::uint32_t PING = windows::window::WM_APP + 11;
    int pings = 0;
    // Hiding while opening makes the dialog start hidden.
    content.openingAction = [&](HtmlDialog& dialog) {
        windows.showWindow(dialog.windowHandle(), windows::window::ShowCommand::Hide);
    };
    // Cancel only hides the dialog, so the modal loop keeps running.
    content.cancelAction = [&](HtmlDialog& dialog) {
        windows.showWindow(dialog.windowHandle(), windows::window::ShowCommand::Hide);
    };
    content.procedure = [&](std::uint32_t message) -> std::optional<MessageResult> {
        pings += message == PING ? 1 : 0;
        return std::nullopt;
    };
    const int result = run(TEST_PAGE, [&](HtmlDialogDriver& page) {
        GtkWidget* frame = GTK_WIDGET(page.dialog().frame());
        EXPECT_TRUE(page.waitUntil([&] { return !gtk_widget_get_visible(frame); }))
            << "started hidden";
        windows.showWindow(page.dialog().windowHandle(), windows::window::ShowCommand::Normal);
        EXPECT_TRUE(gtk_widget_get_visible(frame));
        page.key(GDK_KEY_Escape);
        EXPECT_TRUE(page.waitUntil([&] { return !gtk_widget_get_visible(frame); }))
            << "Cancel hid it";
        // A message posted while the dialog is hidden still reaches windowProcedure.
        EXPECT_TRUE(windows.postMessage(page.dialog().windowHandle(), PING, 0, 0));
        EXPECT_TRUE(page.waitUntil([&] { return pings == 1; })) << "still running";
        EXPECT_EQ(page.value("NAME"), "Ann");
        // The dialog is ended directly, because Escape now only hides it.
        page.dialog().endDialog(IDOK);
    });
    EXPECT_EQ(result, IDOK);
}

TEST_F(HtmlDialogImplTest, ARequestThroughTheSocketIsAnsweredWhileTheDialogRuns) {
    constexpr std::uint32_t READ_NAME_LENGTH = windows::window::WM_APP + 9;
    constexpr std::uint32_t POSTED = windows::window::WM_APP + 10;
    tests::support::PrivateRuntimeFolder runtime;
    HtmlDialog* running = nullptr;
    int posted = 0;
    content.procedure = [&](std::uint32_t message) -> std::optional<MessageResult> {
        if (message == READ_NAME_LENGTH) {
            // Reading the page waits for it inside the request.
            running->updateData(ExchangeDirection::FromPage);
            return static_cast<MessageResult>(content.name.size());
        }
        if (message == POSTED) {
            ++posted;
            return 0;
        }
        return std::nullopt;
    };
    HtmlDialogImpl dialog(TEST_FRAME, TEST_PAGE, 0, content, services);
    running = &dialog;
    HtmlDialogDriver::whenLoaded(dialog, [&](HtmlDialogDriver& page) {
        // The listener serves the dialog under the name "html-dialog" only while it lives, that is
        // within this step.
        windows::window::WindowListenerImpl listener(dialog, "html-dialog", reporter, reporter);
        page.evaluate("document.getElementById('NAME').value = 'twelve chars'; return true;");
        windows::window::channel::MessageClientImpl client;
        // The main loop keeps running while the client waits, because the dialog answers on that
        // loop.
        const auto reply =
            tests::support::sendWhilePumping(client, "html-dialog", READ_NAME_LENGTH);
        EXPECT_EQ(reply.kind, windows::window::channel::ReplyKind::Answered) << reply.detail;
        // "twelve chars" has 12 characters.
        EXPECT_EQ(reply.result, 12);
        EXPECT_TRUE(windows.postMessage(dialog.windowHandle(), POSTED, 0, 0));
        EXPECT_TRUE(page.waitUntil([&] { return posted == 1; }));
        page.key(GDK_KEY_Escape);
    });
    EXPECT_EQ(dialog.doModal(), IDCANCEL);
    // Once doModal has returned, the dialog's handle is 0.
    EXPECT_EQ(dialog.windowHandle(), 0u);
}

TEST_F(HtmlDialogImplTest, AClickDuringAWaitForThePageOpensItsDialogOnlyAfterTheWait) {
    // A request clicks a button whose handler opens a dialog, then reads the
    // page. Were the click handled inside that read, the reply would wait
    // under the new dialog until the user closed it.
    constexpr std::uint32_t CLICK_AND_READ = windows::window::WM_APP + 12;
    tests::support::PrivateRuntimeFolder runtime;
    std::atomic<bool> replied{false};
    bool repliedBeforeNestedClosed = false;
    TestContent nestedContent;
    HtmlDialogImpl dialog(TEST_FRAME, TEST_PAGE, 0, content, services);
    content.extraBindings.push_back(
        {"OPEN_NESTED", ElementEvent::Click, [&](HtmlDialog& outer) {
             HtmlDialogImpl nested(TEST_FRAME, TEST_PAGE, outer.windowHandle(), nestedContent,
                                   services);
             HtmlDialogDriver::whenLoaded(nested, [&](HtmlDialogDriver& page) {
                 // The nested dialog waits for the reply before closing. This is true only if the
                 // outer request was answered while the nested dialog was open.
                 repliedBeforeNestedClosed = page.waitUntil([&] { return replied.load(); });
                 page.key(GDK_KEY_Escape);
             });
             nested.doModal();
         }});
    content.procedure = [&](std::uint32_t message) -> std::optional<MessageResult> {
        if (message != CLICK_AND_READ) {
            return std::nullopt;
        }
        // post starts the click without waiting for it; updateData then waits for the page. The
        // nested dialog's step records whether the reply had already come back.
        windows::html::ScriptBridge(dialog.webView())
            .post("document.getElementById('OPEN_NESTED').click();", nullptr);
        dialog.updateData(ExchangeDirection::FromPage);
        return 1;
    };
    HtmlDialogDriver::whenLoaded(dialog, [&](HtmlDialogDriver& page) {
        windows::window::WindowListenerImpl listener(dialog, "html-dialog", reporter, reporter);
        windows::window::channel::MessageClientImpl client;
        const auto reply = tests::support::whilePumping<windows::window::channel::ClientReply>([&] {
            const auto answer = client.sendMessage("html-dialog", CLICK_AND_READ, 0, 0);
            replied = true;
            return answer;
        });
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->kind, windows::window::channel::ReplyKind::Answered) << reply->detail;
        page.key(GDK_KEY_Escape);
    });
    dialog.doModal();
    EXPECT_TRUE(repliedBeforeNestedClosed);
}

TEST_F(HtmlDialogImplTest, HostileTextShowsAsCharactersAndRunsNothing) {
    // A script tag, an image with an error handler, and text with quotes, a backslash and a
    // closing textarea tag.
    const std::string hostile[] = {"<script>window.ran = 1</script>",
                                   "<img src=x onerror=\"window.ran = 1\">",
                                   "\"quotes\" & 'apostrophes' \\ </textarea><b>"};
    for (const std::string& text : hostile) {
        SCOPED_TRACE(text);
        content = TestContent();
        content.title = text;
        content.name = text;
        content.note = text;
        run(TEST_PAGE, [&](HtmlDialogDriver& page) {
            EXPECT_EQ(page.text("TITLE"), text);
            EXPECT_EQ(page.value("NAME"), text);
            EXPECT_EQ(page.value("NOTE"), text);
            tests::support::pumpFor(std::chrono::milliseconds(100));
            // window.ran stays undefined, so no hostile text ran as script.
            EXPECT_EQ(page.evaluate("return String(window.ran);"), "undefined");
            // Only the page's own image exists, so the img text was not turned into an element.
            EXPECT_EQ(page.evaluate("return document.images.length;"), "1")
                << "only the page's own";
            if (&text == &hostile[1]) {
                page.screenshot("host-hostile-text");
            }
            page.key(GDK_KEY_Escape);
        });
    }
}

TEST_F(HtmlDialogImplTest, ALargeTextReachesThePageWhole) {
    // A large mail body, with line breaks, tabs, quotes and bytes that are
    // no UTF-8 (each becomes one replacement character).
    constexpr std::size_t LARGE = 256 << 10;
    std::string body;
    body.reserve(LARGE + 64);
    while (body.size() < LARGE) {
        body += "A line of a long mail\twith a tab \"quoted\" \\ and <tags>.\n";
    }
    // The two invalid bytes each become U+FFFD. Expected length is body.size() + 2 + 4, and the
    // last six characters are the two replacements and " end".
    content.note = body + "\xff\xfe end";
    run(TEST_PAGE, [&](HtmlDialogDriver& page) {
        EXPECT_EQ(page.evaluate("var v = document.getElementById('NOTE').value;"
                                " return v.length + ' ' + v.slice(-6);"),
                  std::to_string(body.size() + 6) + " \ufffd\ufffd end");
        page.key(GDK_KEY_Escape);
    });
}

TEST_F(HtmlDialogImplTest, LinksOutOfThePageGoToTheDesktopAndTheDialogStays) {
    struct Row {
        const char* link;
        const char* opened;  // nullptr: opened nowhere
    };
    const Row rows[] = {{"LINK_HTTP", "http://example.invalid/x?y=1"},
                        {"LINK_HTTPS", "https://example.invalid/"},
                        {"LINK_MAIL", "mailto:someone@example.invalid"},
                        {"LINK_FILE", nullptr}};
    run(TEST_PAGE, [&](HtmlDialogDriver& page) {
        for (const Row& row : rows) {
            SCOPED_TRACE(row.link);
            // Cleared for each row, so every row sees only what its own click opened.
            links.opened.clear();
            ASSERT_TRUE(page.click(row.link));
            tests::support::pumpFor(std::chrono::milliseconds(300));
            // Web and mail links go to the link opener, while the file link is opened nowhere. In
            // every case the dialog keeps its page.
            EXPECT_EQ(links.opened, row.opened ? std::vector<std::string>{row.opened}
                                               : std::vector<std::string>{});
            EXPECT_EQ(page.dialog().document()->address(), "res://zoduzidudodirave.exe/901");
            EXPECT_EQ(page.value("NAME"), "Ann") << "the page was not left";
        }
        page.key(GDK_KEY_Escape);
    });
}

TEST_F(HtmlDialogImplTest, EveryPageKeepsRemoteScriptStyleAndFramesOut) {
    // A server on this machine that the page asks for a script, a style
    // sheet and a frame; it must never see a connection.
    const int server = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    ASSERT_GE(server, 0);
    // Port 0 lets the system pick a free port on the loopback address, read back by getsockname.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(bind(server, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(server, 8), 0);
    ASSERT_EQ(getsockname(server, reinterpret_cast<sockaddr*>(&address), &length), 0);
    const std::string port = std::to_string(ntohs(address.sin_port));

    run(POLICY_PAGE, [&](HtmlDialogDriver& page) {
        // The page reads the port from its query and points its script, style and frame requests
        // at it.
        page.evaluate("location.href = '903?port=" + port + "'; return true;");
        ASSERT_TRUE(page.waitForLoads(2));
        // Inline script still runs and the page's own picture loads; only the remote items are
        // refused.
        EXPECT_EQ(page.evaluate("return window.inlineRan === true;"), "true");
        EXPECT_EQ(page.evaluate("return document.getElementById('PICTURE').naturalWidth > 0;"),
                  "true")
            << "pictures of our own load";
        EXPECT_TRUE(page.waitUntil([&] {
            // The reports are sorted so that the order in which they arrive does not matter.
            return page.evaluate("return window.violations.sort().join();") ==
                   std::string("frame-src,script-src-elem,style-src-elem");
        })) << page.evaluate("return window.violations.join();").value_or("");
        tests::support::pumpFor(std::chrono::milliseconds(500));
        // accept failing means no connection is waiting, so none of the three requests left the
        // machine.
        EXPECT_LT(accept(server, nullptr, nullptr), 0) << "nothing reached the remote server";
        EXPECT_TRUE(links.opened.empty()) << "a frame is no link the user follows";
        page.key(GDK_KEY_Escape);
    });
    close(server);
}

TEST_F(HtmlDialogImplTest, ElementAccessByIdOnTheCurrentPage) {
    run(TEST_PAGE, [&](HtmlDialogDriver& page) {
        windows::html::HtmlDocument* document = page.dialog().document();
        ASSERT_NE(document, nullptr);
        EXPECT_TRUE(document->hasElement("BUTTON"));
        EXPECT_FALSE(document->hasElement("MISSING"));
        EXPECT_TRUE(document->setAttribute("BUTTON", "disabled", ""));
        EXPECT_EQ(page.evaluate("return document.getElementById('BUTTON').disabled;"), "true");
        // A present but empty attribute reads as "", while an absent one reads as nullopt.
        EXPECT_EQ(document->getAttribute("BUTTON", "disabled"), "");
        EXPECT_TRUE(document->removeAttribute("BUTTON", "disabled"));
        EXPECT_EQ(document->getAttribute("BUTTON", "disabled"), std::nullopt);
        // Setting an attribute on an element that is not there answers false.
        EXPECT_FALSE(document->setAttribute("MISSING", "disabled", ""));
        EXPECT_EQ(document->getAttribute("MISSING", "id"), std::nullopt);
        page.key(GDK_KEY_Escape);
    });
}

TEST_F(HtmlDialogImplTest, APageThatEndsItsProcessComesBackWithTheMembers) {
    run(TEST_PAGE, [&](HtmlDialogDriver& page) {
        content.name = "after the crash";
        // Ends the page's web process. The dialog loads the page again, a second load, filled from
        // the members as they are then.
        webkit_web_view_terminate_web_process(page.dialog().webView());
        ASSERT_TRUE(page.waitForLoads(2));
        EXPECT_EQ(page.value("NAME"), "after the crash");
        page.key(GDK_KEY_Escape);
    });
}

TEST_F(HtmlDialogImplTest, APageMissingFromTheProgramIsReported) {
    constexpr int MISSING_PAGE = 999;
    const int result = run(MISSING_PAGE, [&](HtmlDialogDriver& page) { page.key(GDK_KEY_Escape); });
    EXPECT_EQ(result, IDCANCEL) << "the dialog can still be closed";
    // Exactly one report is expected, naming the page's address.
    ASSERT_EQ(reporter.reports.size(), 1u);
    EXPECT_EQ(reporter.reports[0].message.rfind(
                  "The page res://zoduzidudodirave.exe/999 could not be shown.\n", 0),
              0u)
        << reporter.reports[0].message;
    // Cleared so that TearDown does not count the expected report as a failure.
    reporter.reports.clear();
}

// Runs where there is no display (the headless stage runs it with DISPLAY unset).
TEST(WithoutDisplayTest, OpeningADialogSaysThereIsNoDisplay) {
    // Skipped wherever a display exists, so it only checks something when run without one.
    if (gdk_display_get_default() != nullptr) {
        GTEST_SKIP() << "there is a display";
    }
    tests::fakes::RecordingExceptionReporter reporter;
    windows::window::WindowManagerImpl windows{reporter, reporter};
    tests::fakes::RecordingLinkOpener links;
    windows::html::HtmlDialogServices services{windows, reporter, reporter, links};
    TestContent content;
    HtmlDialogImpl dialog(TEST_FRAME, TEST_PAGE, 0, content, services);
    try {
        dialog.doModal();
        FAIL() << "no exception";
    } catch (const windows::html::HtmlDialogException& error) {
        EXPECT_EQ(error.getMessage(),
                  "The dialog cannot be shown: there is no display to show it on.");
    }
    // The failed dialog keeps handle 0, and no window was registered with the manager.
    EXPECT_EQ(dialog.windowHandle(), 0u);
    EXPECT_FALSE(windows.isWindow(1)) << "nothing was registered";
}

TEST(ResourceForTest, AddressPathsNameTheBundlesPaths) {
    struct Row {
        const char* path;
        std::optional<std::string> resource;
        const char* mimeType;
    };
    // A number path maps under /res, with the type given by its folder: none for a plain page,
    // image/gif for GIF and an empty type for ICON. Empty paths, parent-folder steps, unknown
    // folders, suffixes and the ten-digit number are refused.
    const Row rows[] = {
        {"/201", "/res/201", "text/html"}, {"/GIF/154", "/res/GIF/154", "image/gif"},
        {"/ICON/5", "/res/ICON/5", ""},    {"/", std::nullopt, ""},
        {"/GIF/", std::nullopt, ""},       {"/../201", std::nullopt, ""},
        {"/GIF/../201", std::nullopt, ""}, {"/HTML/203", std::nullopt, ""},
        {"/201.html", std::nullopt, ""},   {"/1234567890", std::nullopt, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path);
        const auto location = windows::html::resourceFor(row.path);
        ASSERT_EQ(location.has_value(), row.resource.has_value());
        if (location) {
            EXPECT_EQ(location->path, *row.resource);
            EXPECT_EQ(location->mimeType, row.mimeType);
        }
    }
}

}  // namespace

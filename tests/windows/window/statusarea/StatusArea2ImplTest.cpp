/*
 * Exercises StatusArea2Impl, which puts a status item on a private D-Bus session bus and registers
 * it with a fake status watcher. The fixture registers a recording window with WindowManagerImpl
 * and gives its handle and a StatusIconImpl to the area. It can also route the window's messages
 * through a TrayMessageDispatcherImpl, whose reactions re-add the icon on a taskbar-created
 * message and show the window on a click. A bus client plays the tray host: it reads properties,
 * calls methods and looks up name owners.
 */
#include "windows/window/statusarea/StatusArea2Impl.h"

#include <gtest/gtest.h>

#include <sstream>

#include "fakes/FakeStatusWatcher.h"
#include "fakes/RecordingAssertionReporter.h"
#include "fakes/RecordingExceptionReporter.h"
#include "fakes/RecordingWindow.h"
#include "platform/errorresources/ForeignErrorText.h"
#include "support/BusClient.h"
#include "support/MainLoop.h"
#include "support/PrivateSessionBus.h"
#include "support/XdgSandbox.h"
#include "windows/info/InfoHelper.h"
#include "windows/window/RegisterWindowMessage.h"
#include "windows/window/WindowManagerImpl.h"
#include "windows/window/statusarea/StatusAreaException.h"
#include "windows/window/statusarea/StatusIconImpl.h"
#include "windows/window/statusarea/StatusNotifierProtocol.h"
#include "windows/window/statusarea/TrayMessageDispatcherImpl.h"
#include "windows/window/statusarea/TrayMessages.h"

namespace {

using namespace std::chrono_literals;
using tests::fakes::RecordingWindow;
using tests::support::pumpFor;
using tests::support::pumpUntil;
using namespace windows::window::statusarea;

constexpr const char* TOOLTIP = "Click to open Zorbel Spam Filter.";

/// One red pixel beside one half-transparent blue one.
const IconPixmap TWO_PIXELS{2, 1, {0xFF, 0xFF, 0x00, 0x00, 0x80, 0x00, 0x00, 0xFF}};

class StatusArea2ImplTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The window and icon are given once, here; the assertion test shows that a second call is
        // reported.
        handle = manager.addWindow(window);
        area.setWindowAndIcon(handle, &icon);
    }

    /// The messages the window got that were clicks on the icon.
    std::vector<std::intptr_t> clicks() const {
        std::vector<std::intptr_t> mouse;
        for (const auto& received : window.received) {
            if (received.message == STATUS_CALLBACK_MESSAGE) {
                // Every click must carry the icon id as wParam, while lParam holds the mouse
                // message.
                EXPECT_EQ(received.wParam, static_cast<std::uintptr_t>(STATUS_ICON_ID));
                mouse.push_back(received.lParam);
            }
        }
        return mouse;
    }

    // Counts the TASKBAR_CREATED messages the window received, matched by the number
    // registerWindowMessage returns for that name.
    int taskbarCreatedCount() const {
        const std::uint32_t taskbarCreated =
            windows::window::registerWindowMessage(TASKBAR_CREATED);
        int count = 0;
        for (const auto& received : window.received) {
            count += received.message == taskbarCreated ? 1 : 0;
        }
        return count;
    }

    /// The main window's part: its procedure offers every message to the
    /// tray dispatcher, a new taskbar adds the icon unless the tray knows it,
    /// and a click shows the window.
    struct MainWindowReactions : TrayReactions {
        explicit MainWindowReactions(StatusArea2ImplTest& test) : test(test) {}
        void onTaskbarCreated() override {
            // The isShown check makes a taskbar-created message a no-op while the icon is shown,
            // so the icon is never added twice.
            if (!test.area.isShown()) {
                test.area.add();
            }
        }
        void onIconClicked() override {
            test.manager.showWindow(test.handle, windows::window::ShowCommand::Normal);
        }
        StatusArea2ImplTest& test;
    };

    // Until this runs, the recording window only records. Afterwards every message also goes to
    // the dispatcher, and a handled message returns 1.
    void wireTheMainWindow() {
        window.reaction = [this](std::uint32_t message, std::uintptr_t wParam,
                                 std::intptr_t lParam) -> windows::window::MessageResult {
            return dispatcher.dispatch(message, wParam, lParam) ? 1 : 0;
        };
    }

    // Members are built in this order and destroyed in reverse. The private bus therefore outlives
    // the watcher, the area and the host client, and reactions exists before the dispatcher that
    // is given it.
    tests::support::PrivateSessionBus bus;
    tests::fakes::FakeStatusWatcher watcher;
    tests::fakes::RecordingAssertionReporter assertions;
    tests::fakes::RecordingExceptionReporter reporter;
    windows::window::WindowManagerImpl manager{reporter, reporter};
    RecordingWindow window;
    windows::window::WindowHandle handle = 0;
    // One well-formed 2x1 pixmap, and a 3x3 one with only three bytes that must not go out.
    StatusIconImpl icon{"mail-unread", {TWO_PIXELS, IconPixmap{3, 3, {1, 2, 3}}}};
    StatusArea2Impl area{STATUS_ICON_ID, STATUS_CALLBACK_MESSAGE, TOOLTIP, manager};
    tests::support::BusClient host;
    MainWindowReactions reactions{*this};
    TrayMessageDispatcherImpl dispatcher{STATUS_ICON_ID, STATUS_CALLBACK_MESSAGE, reactions};
};

// Right after add, without pumping, the watcher lists the area's bus name and that name has an
// owner. A second add neither registers again nor produces a taskbar-created message, and no
// assertion is reported.
TEST_F(StatusArea2ImplTest, AddRegistersTheItemWithTheRunningWatcher) {
    ASSERT_TRUE(watcher.start());
    EXPECT_FALSE(area.isShown());
    area.add();
    EXPECT_EQ(watcher.registered(), std::vector<std::string>{area.busName()});
    EXPECT_TRUE(area.isShown());
    EXPECT_FALSE(host.nameOwner(area.busName()).empty());
    // A second add while shown changes nothing for the tray.
    area.add();
    EXPECT_TRUE(area.isShown());
    // Pumps briefly, so a stray message posted by the second add would arrive before the count.
    pumpFor(50ms);
    EXPECT_EQ(taskbarCreatedCount(), 0);
    EXPECT_TRUE(assertions.reports().empty());
}

TEST_F(StatusArea2ImplTest, TheIconAndTheTooltipAreReadableOnTheBus) {
    ASSERT_TRUE(watcher.start());
    area.add();
    const std::string name = area.busName();
    const auto read = [&](const char* property) {
        return host.property(name.c_str(), ITEM_PATH, ITEM_INTERFACE, property);
    };
    const auto text = [&](const char* property) {
        const auto value = read(property);
        // An unreadable property yields a marker string instead of dereferencing null.
        return value ? std::string(g_variant_get_string(value.get(), nullptr)) : "(unreadable)";
    };
    EXPECT_EQ(text("IconName"), "mail-unread");
    EXPECT_EQ(text("Title"), TOOLTIP);
    EXPECT_EQ(text("Id"), StatusArea2Impl::ITEM_ID);
    EXPECT_EQ(text("Status"), "Active");
    EXPECT_EQ(text("Category"), "ApplicationStatus");

    // Only the well-formed picture goes out, byte for byte.
    const auto pixmaps = read("IconPixmap");
    ASSERT_TRUE(pixmaps);
    ASSERT_EQ(g_variant_n_children(pixmaps.get()), 1u);
    gint32 width = 0;
    gint32 height = 0;
    GVariant* bytes = nullptr;
    // Each pixmap is a (width, height, bytes) tuple; the byte array comes out as a new reference,
    // which argb then holds.
    g_variant_get_child(pixmaps.get(), 0, "(ii@ay)", &width, &height, &bytes);
    const platform::glib::Variant argb(bytes);
    gsize size = 0;
    const auto* data =
        static_cast<const std::uint8_t*>(g_variant_get_fixed_array(argb.get(), &size, 1));
    EXPECT_EQ(width, 2);
    EXPECT_EQ(height, 1);
    EXPECT_EQ(std::vector<std::uint8_t>(data, data + size), TWO_PIXELS.argb);

    const auto tooltip = read("ToolTip");
    ASSERT_TRUE(tooltip);
    const gchar* tooltipIcon = nullptr;
    const gchar* title = nullptr;
    const gchar* description = nullptr;
    // ToolTip is (icon name, pixmaps, title, description); the pixmap array is skipped by passing
    // a null pointer.
    g_variant_get(tooltip.get(), "(&s@a(iiay)&s&s)", &tooltipIcon, nullptr, &title, &description);
    EXPECT_STREQ(tooltipIcon, "mail-unread");
    EXPECT_STREQ(title, TOOLTIP);
    EXPECT_STREQ(description, "");
}

// Each method call must be answered and then produce the listed mouse messages. Activate gives a
// left-button release, SecondaryActivate and ContextMenu give a right-button release, and Scroll
// gives nothing, so its wait runs out its 200 ms.
TEST_F(StatusArea2ImplTest, ClicksReachTheWindowAsMouseMessages) {
    ASSERT_TRUE(watcher.start());
    area.add();
    struct Row {
        const char* method;
        GVariant* (*parameters)();
        std::vector<std::intptr_t> mouse;
    };
    const Row rows[] = {
        {"Activate", [] { return g_variant_new("(ii)", 10, 20); }, {MOUSE_LEFT_BUTTON_UP}},
        {"SecondaryActivate", [] { return g_variant_new("(ii)", 0, 0); }, {MOUSE_RIGHT_BUTTON_UP}},
        {"ContextMenu", [] { return g_variant_new("(ii)", 5, 5); }, {MOUSE_RIGHT_BUTTON_UP}},
        {"Scroll", [] { return g_variant_new("(is)", 120, "vertical"); }, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.method);
        // Clearing per row keeps clicks from counting the previous method's message.
        window.received.clear();
        std::string error;
        EXPECT_TRUE(host.call(area.busName().c_str(), ITEM_PATH, ITEM_INTERFACE, row.method,
                              row.parameters(), &error))
            << error;
        // The host has its answer before the window runs: posted, not sent.
        pumpUntil([&] { return !window.received.empty(); }, 200ms);
        EXPECT_EQ(clicks(), row.mouse);
    }
}

// The expected message is assembled from fixed text, the G_DBUS_ERROR_NAME_HAS_NO_OWNER code, the
// window handle and icon pointer printed through void*, icon id 5, message 32769, the OS name, and
// the foreign text for NO_WATCHER_TEXT. Any change in wording or order fails the test.
TEST_F(StatusArea2ImplTest, WithoutAWatcherAddFailsWithTheReasonAndNothingShows) {
    std::ostringstream iconPointer;
    iconPointer << static_cast<const void*>(&icon);
    std::ostringstream windowPointer;
    // The handle is printed like a pointer, so it goes through uintptr_t to void*.
    windowPointer << reinterpret_cast<const void*>(static_cast<std::uintptr_t>(handle));
    try {
        area.add();
        FAIL() << "add without a watcher succeeded";
    } catch (const StatusAreaException& error) {
        EXPECT_EQ(
            error.getMessage(),
            std::string("Error when adding the icon in the taskbar notification area "
                        "(system tray).\nUsing system call 'Shell_NotifyIcon'.\nError code: ") +
                std::to_string(G_DBUS_ERROR_NAME_HAS_NO_OWNER) +
                ".\nWindow: " + windowPointer.str() + ".\nIcon: " + iconPointer.str() +
                ".\niconId: 5.\nmessage: 32769.\nOS: " + windows::info::InfoHelper::getOsName() +
                ".\n" +
                platform::errorresources::foreignErrorText(StatusArea2Impl::NO_WATCHER_TEXT));
    }
    EXPECT_FALSE(area.isShown());
    // Nothing to take away: no failure at shutdown for a tray that never was.
    EXPECT_NO_THROW(area.remove());
}

// After the failed add, starting a watcher gives the window exactly one taskbar-created message.
// The wired reactions then add the icon, which is registered and shown with no exception reported.
TEST_F(StatusArea2ImplTest, AWatcherThatComesLaterIsATaskbarCreatedAndGetsTheIcon) {
    wireTheMainWindow();
    EXPECT_THROW(area.add(), StatusAreaException);
    ASSERT_TRUE(watcher.start());
    EXPECT_TRUE(pumpUntil([&] { return !watcher.registered().empty(); }));
    EXPECT_EQ(taskbarCreatedCount(), 1);
    EXPECT_EQ(watcher.registered(), std::vector<std::string>{area.busName()});
    EXPECT_TRUE(area.isShown());
    EXPECT_TRUE(reporter.reports.empty());
}

// Stopping the watcher must make isShown false. Each restart brings exactly one more
// taskbar-created message, so the count equals the restart number, and the reactions register the
// icon again each time.
TEST_F(StatusArea2ImplTest, ARestartedWatcherIsATaskbarCreatedAndGetsTheIconBack) {
    wireTheMainWindow();
    ASSERT_TRUE(watcher.start());
    area.add();
    for (int restart = 1; restart <= 2; ++restart) {
        SCOPED_TRACE(restart);
        watcher.stop();
        EXPECT_TRUE(pumpUntil([&] { return !area.isShown(); }));
        ASSERT_TRUE(watcher.start());
        EXPECT_TRUE(pumpUntil([&] { return !watcher.registered().empty(); }));
        EXPECT_EQ(watcher.registered(), std::vector<std::string>{area.busName()});
        EXPECT_TRUE(area.isShown());
        EXPECT_EQ(taskbarCreatedCount(), restart);
    }
    // The restored icon still opens the window.
    host.call(area.busName().c_str(), ITEM_PATH, ITEM_INTERFACE, "Activate",
              g_variant_new("(ii)", 0, 0));
    EXPECT_TRUE(pumpUntil([&] { return !window.shows.empty(); }));
    EXPECT_EQ(clicks(), std::vector<std::intptr_t>{MOUSE_LEFT_BUTTON_UP});
    EXPECT_EQ(window.shows,
              std::vector<windows::window::ShowCommand>{windows::window::ShowCommand::Normal});
}

// After remove, the bus name has no owner, method calls fail, and a second remove does not throw.
// A watcher started later brings no taskbar-created message, no registration and no clicks, while
// an explicit add shows the icon again.
TEST_F(StatusArea2ImplTest, RemoveTakesTheIconAwayAndAWatcherAfterwardsBringsNothing) {
    wireTheMainWindow();
    ASSERT_TRUE(watcher.start());
    area.add();
    area.remove();
    EXPECT_FALSE(area.isShown());
    EXPECT_EQ(host.nameOwner(area.busName()), "");
    std::string error;
    EXPECT_FALSE(host.call(area.busName().c_str(), ITEM_PATH, ITEM_INTERFACE, "Activate",
                           g_variant_new("(ii)", 0, 0), &error));
    EXPECT_NO_THROW(area.remove());

    watcher.stop();
    ASSERT_TRUE(watcher.start());
    // Gives a wrongly sent message time to arrive before the counts are checked.
    pumpFor(100ms);
    EXPECT_EQ(taskbarCreatedCount(), 0);
    EXPECT_TRUE(watcher.registered().empty());
    EXPECT_TRUE(clicks().empty());

    // Shown again on request.
    area.add();
    EXPECT_TRUE(area.isShown());
}

// A second area with another icon id gets its own bus name, so both items sit on the bus at once.
// Destroying it without calling remove must still free that name.
TEST_F(StatusArea2ImplTest, TheItemLeavesTheBusWithItsObject) {
    ASSERT_TRUE(watcher.start());
    std::string name;
    {
        StatusArea2Impl other(STATUS_ICON_ID + 1, STATUS_CALLBACK_MESSAGE, TOOLTIP, manager);
        other.setWindowAndIcon(handle, &icon);
        other.add();
        name = other.busName();
        EXPECT_NE(name, area.busName());
        EXPECT_FALSE(host.nameOwner(name).empty());
    }
    // The bus learns of the closed connection on its own time.
    EXPECT_TRUE(pumpUntil([&] { return host.nameOwner(name).empty(); }));
}

// DBUS_SESSION_BUS_ADDRESS names a socket path in the sandbox where no bus is running, so add
// fails. The message starts with ADD_HEADLINE and carries the icon id, the message number and a
// system error text. Afterwards nothing is shown and remove does not throw.
TEST(StatusArea2ImplNoBusTest, WithoutASessionBusAddFailsWithTheReasonAndTheNextBusIsUsed) {
    tests::support::XdgSandbox sandbox;
    sandbox.set("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + sandbox.folder().file("no-bus"));
    tests::fakes::RecordingExceptionReporter reporter;
    windows::window::WindowManagerImpl manager{reporter, reporter};
    tests::fakes::RecordingWindow window;
    StatusIconImpl icon{"mail-unread", {}};
    StatusArea2Impl area{STATUS_ICON_ID, STATUS_CALLBACK_MESSAGE, TOOLTIP, manager};
    area.setWindowAndIcon(manager.addWindow(window), &icon);
    try {
        area.add();
        FAIL() << "add without a bus succeeded";
    } catch (const StatusAreaException& error) {
        const std::string& text = error.getMessage();
        EXPECT_EQ(text.rfind(StatusArea2Impl::ADD_HEADLINE, 0), 0u) << text;
        EXPECT_NE(text.find("iconId: 5.\nmessage: 32769.\n"), std::string::npos) << text;
        EXPECT_NE(text.find("System error message: "), std::string::npos) << text;
    }
    EXPECT_FALSE(area.isShown());
    EXPECT_NO_THROW(area.remove());

    // The desktop's bus came up later: the next add reaches it.
    tests::support::PrivateSessionBus bus;
    tests::fakes::FakeStatusWatcher watcher;
    ASSERT_TRUE(watcher.start());
    area.add();
    EXPECT_TRUE(area.isShown());
}

// The area checks its preconditions through the assertion reporter, recording each expression as
// text in window-then-icon order. isShown before any setup reports the unset window and icon, and
// a zero window with a null icon is reported as bad arguments. That call stores nothing, since the
// later call with 7 raises no report, while the call with 8 is reported because both are already
// set.
TEST(StatusArea2ImplAssertionTest, WindowAndIconAreGivenOnceAndNeeded) {
    tests::fakes::RecordingAssertionReporter assertions;
    tests::fakes::RecordingExceptionReporter reporter;
    windows::window::WindowManagerImpl manager{reporter, reporter};
    StatusIconImpl icon{"mail-unread", {}};
    StatusArea2Impl area{STATUS_ICON_ID, STATUS_CALLBACK_MESSAGE, TOOLTIP, manager};

    EXPECT_FALSE(area.isShown());
    EXPECT_EQ(assertions.expressions(), (std::vector<std::string>{"_window != 0", "_icon != 0"}));
    assertions.clear();

    area.setWindowAndIcon(0, nullptr);
    EXPECT_EQ(assertions.expressions(), (std::vector<std::string>{"window != 0", "icon != 0"}));
    assertions.clear();

    area.setWindowAndIcon(7, &icon);
    area.setWindowAndIcon(8, &icon);
    EXPECT_EQ(assertions.expressions(), (std::vector<std::string>{"_window == 0", "_icon == 0"}));
}

}  // namespace

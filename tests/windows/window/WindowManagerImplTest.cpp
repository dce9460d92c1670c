/*
 * Tests for WindowManagerImpl, which gives each added window a handle and routes messages, show
 * requests and foreground requests to it through that handle. sendMessage runs the window's
 * procedure at once and hands back its result or its exception. postMessage only queues, and
 * queued messages reach their window while the main loop is pumped through the support helpers,
 * including a loop nested inside a handler. Failures thrown while handling a posted message go to
 * the reporter given to the manager. Removing a window or destroying the manager drops what was
 * queued for it.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "exceptions/RuntimeException.h"
#include "exceptions/WithMessage.h"
#include "fakes/RecordingExceptionReporter.h"
#include "fakes/RecordingWindow.h"
#include "support/MainLoop.h"
#include "windows/window/WindowManagerImpl.h"
#include "windows/window/WindowMessages.h"

namespace {

using tests::fakes::RecordingWindow;
using tests::support::pumpFor;
using tests::support::pumpUntil;
using windows::window::ShowCommand;
using windows::window::WM_APP;

// A RuntimeException carrying a message, so the reporter records it as a known failure with its
// text rather than as a catch-all.
class Failure : public exceptions::WithMessage<exceptions::RuntimeException> {
public:
    using exceptions::WithMessage<exceptions::RuntimeException>::WithMessage;
};

// The manager is declared last, so it is destroyed first, before the windows and the reporter it
// was given; the recording reporter fills both of its constructor arguments.
class WindowManagerImplTest : public ::testing::Test {
protected:
    tests::fakes::RecordingExceptionReporter reporter;
    RecordingWindow window;
    RecordingWindow other;
    windows::window::WindowManagerImpl manager{reporter, reporter};
};

TEST_F(WindowManagerImplTest, SendCallsTheProcedureAtOnceAndReturnsItsResult) {
    const auto handle = manager.addWindow(window);
    window.result = 2;
    // The procedure's result of 2 comes back as the send's result, and the window records the call
    // before sendMessage returns.
    EXPECT_EQ(manager.sendMessage(handle, WM_APP + 7, 4321, -5), 2);
    ASSERT_EQ(window.received.size(), 1u);
    EXPECT_EQ(window.received[0].message, WM_APP + 7);
    EXPECT_EQ(window.received[0].wParam, 4321u);
    EXPECT_EQ(window.received[0].lParam, -5);
}

// The removed handle, 0 and a handle far above any given one all count as naming no window.
TEST_F(WindowManagerImplTest, AHandleThatNamesNoWindowReachesNothing) {
    const auto handle = manager.addWindow(window);
    manager.removeWindow(handle);
    for (const auto unknown : {handle, 0u, handle + 1000}) {
        SCOPED_TRACE(unknown);
        EXPECT_FALSE(manager.isWindow(unknown));
        EXPECT_EQ(manager.sendMessage(unknown, WM_APP, 0, 0), 0);
        EXPECT_FALSE(manager.postMessage(unknown, WM_APP, 0, 0));
        EXPECT_FALSE(manager.showWindow(unknown, ShowCommand::Normal));
        EXPECT_FALSE(manager.setForegroundWindow(unknown));
    }
    // Pumping gives any message that was wrongly queued a chance to arrive, so the empty records
    // below also show that nothing was queued.
    pumpFor(std::chrono::milliseconds(20));
    EXPECT_TRUE(window.received.empty());
    EXPECT_TRUE(window.shows.empty());
    EXPECT_EQ(window.raised, 0);
}

// After the first window is removed and added again it gets a third handle, distinct from both
// earlier ones, so a stale handle cannot reach a window added later.
TEST_F(WindowManagerImplTest, HandlesAreDistinctNonZeroAndNotGivenAgain) {
    const auto first = manager.addWindow(window);
    const auto second = manager.addWindow(other);
    manager.removeWindow(first);
    const auto third = manager.addWindow(window);
    EXPECT_NE(first, 0u);
    EXPECT_NE(first, second);
    EXPECT_NE(third, first);
    EXPECT_NE(third, second);
    EXPECT_TRUE(manager.isWindow(second));
    EXPECT_TRUE(manager.isWindow(third));
}

TEST_F(WindowManagerImplTest, ShowAndForegroundReachTheirWindowOnly) {
    const auto handle = manager.addWindow(window);
    // A second window is added so the checks on it show the calls do not spill over to other
    // windows.
    manager.addWindow(other);
    EXPECT_TRUE(manager.showWindow(handle, ShowCommand::Hide));
    EXPECT_TRUE(manager.showWindow(handle, ShowCommand::Normal));
    EXPECT_TRUE(manager.setForegroundWindow(handle));
    EXPECT_EQ(window.shows, (std::vector<ShowCommand>{ShowCommand::Hide, ShowCommand::Normal}));
    EXPECT_EQ(window.raised, 1);
    EXPECT_TRUE(other.shows.empty());
    EXPECT_EQ(other.raised, 0);
}

// Posts to two windows are interleaved; each window must still get its own posts in the order they
// were made.
TEST_F(WindowManagerImplTest, PostedMessagesWaitForTheLoopAndArriveInOrder) {
    const auto handle = manager.addWindow(window);
    const auto second = manager.addWindow(other);
    EXPECT_TRUE(manager.postMessage(handle, WM_APP + 4, 1, 10));
    EXPECT_TRUE(manager.postMessage(second, WM_APP + 6, 0, 0));
    EXPECT_TRUE(manager.postMessage(handle, WM_APP + 5, 2, 20));
    // Nothing arrives before the loop runs, so postMessage never calls the procedure itself.
    EXPECT_TRUE(window.received.empty());
    ASSERT_TRUE(pumpUntil([&] { return window.received.size() == 2 && !other.received.empty(); }));
    EXPECT_EQ(window.received[0].message, WM_APP + 4);
    EXPECT_EQ(window.received[0].lParam, 10);
    EXPECT_EQ(window.received[1].message, WM_APP + 5);
    EXPECT_EQ(window.received[1].wParam, 2u);
    // Pumping on after both messages arrived shows neither is delivered a second time.
    pumpFor(std::chrono::milliseconds(20));
    EXPECT_EQ(window.received.size(), 2u);  // each is delivered once
}

// A modal dialog opened while a posted message is handled runs a nested loop;
// messages posted before and during it must still arrive there.
TEST_F(WindowManagerImplTest, PostedMessagesArriveInsideANestedModalLoop) {
    const auto handle = manager.addWindow(window);
    bool nestedLoopSawAll = false;
    // While WM_APP + 1 is being handled, this posts WM_APP + 3 and pumps a nested loop until three
    // messages are recorded: WM_APP + 1 itself, WM_APP + 2 posted earlier, and WM_APP + 3.
    window.reaction = [&](std::uint32_t message, std::uintptr_t, std::intptr_t) {
        if (message == WM_APP + 1) {
            manager.postMessage(handle, WM_APP + 3, 0, 0);
            nestedLoopSawAll = pumpUntil([&] { return window.received.size() == 3; });
        }
        return windows::window::MessageResult{0};
    };
    manager.postMessage(handle, WM_APP + 1, 0, 0);
    manager.postMessage(handle, WM_APP + 2, 0, 0);
    ASSERT_TRUE(pumpUntil([&] { return window.received.size() == 3; }));
    EXPECT_TRUE(nestedLoopSawAll);
    EXPECT_EQ(window.received[1].message, WM_APP + 2);
    EXPECT_EQ(window.received[2].message, WM_APP + 3);
    // A greater depth shows that WM_APP + 2 and WM_APP + 3 were handled inside the nested loop and
    // not after the outer handler returned.
    EXPECT_GT(window.received[1].depth, window.received[0].depth);
    EXPECT_GT(window.received[2].depth, window.received[0].depth);
}

// A third window is declared before the short-lived manager, so it outlives that manager's
// destruction.
TEST_F(WindowManagerImplTest, RemovingAWindowOrTheManagerDropsItsPendingMessages) {
    RecordingWindow third;
    const auto removed = manager.addWindow(window);
    const auto kept = manager.addWindow(other);
    manager.postMessage(removed, WM_APP, 0, 0);
    manager.postMessage(kept, WM_APP, 0, 0);
    // The window is removed with its post still queued; the kept window's post arriving shows the
    // loop did run.
    manager.removeWindow(removed);
    ASSERT_TRUE(pumpUntil([&] { return !other.received.empty(); }));
    {
        // The manager is destroyed with a post still pending for the third window.
        windows::window::WindowManagerImpl shortLived(reporter, reporter);
        shortLived.postMessage(shortLived.addWindow(third), WM_APP, 0, 0);
    }
    // Any dropped message that was still delivered would show up during this pump.
    pumpFor(std::chrono::milliseconds(20));
    EXPECT_TRUE(window.received.empty());
    EXPECT_TRUE(third.received.empty());
}

TEST_F(WindowManagerImplTest, AFailingPostedMessageIsReportedAndTheNextOneStillArrives) {
    const auto handle = manager.addWindow(window);
    // WM_APP + 1 throws the test's own failure and WM_APP + 2 throws a foreign exception; WM_APP +
    // 3 succeeds.
    window.reaction = [](std::uint32_t message, std::uintptr_t, std::intptr_t) {
        if (message == WM_APP + 1) {
            throw Failure("the store could not be saved");
        }
        if (message == WM_APP + 2) {
            throw std::runtime_error("not ours");
        }
        return windows::window::MessageResult{1};
    };
    for (std::uint32_t offset : {1u, 2u, 3u}) {
        manager.postMessage(handle, WM_APP + offset, 0, 0);
    }
    // All three are recorded, so each failure ended only its own message and the loop went on to
    // the next.
    ASSERT_TRUE(pumpUntil([&] { return window.received.size() == 3; }));
    // Two reports: the first carries the failure's message and the location in the manager, and
    // the second, from the std::runtime_error, is marked catch-all.
    ASSERT_EQ(reporter.reports.size(), 2u);
    EXPECT_FALSE(reporter.reports[0].catchAll);
    EXPECT_EQ(reporter.reports[0].message, "the store could not be saved");
    EXPECT_EQ(reporter.reports[0].location.method, "WindowManagerImpl::dispatchPosted");
    EXPECT_EQ(reporter.reports[0].location.file, "windows/window/WindowManagerImpl");
    EXPECT_TRUE(reporter.reports[1].catchAll);
}

TEST_F(WindowManagerImplTest, WhatASentMessageThrowsReachesTheSender) {
    const auto handle = manager.addWindow(window);
    window.reaction = [](std::uint32_t, std::uintptr_t,
                         std::intptr_t) -> windows::window::MessageResult {
        throw Failure("failed");
    };
    // A send's failure reaches the caller of sendMessage as the thrown type, and nothing is
    // reported.
    EXPECT_THROW(manager.sendMessage(handle, WM_APP, 0, 0), Failure);
    EXPECT_TRUE(reporter.reports.empty());
}

}  // namespace

/*
 * Sends a tray icon click through the message channel to the main window. Before any listener
 * exists, the client reports NoProgram. Once a WindowListenerImpl serves
 * RuntimeFolder::MAIN_WINDOW in a private runtime folder, the same call is answered. The window
 * then receives exactly one status callback message, whose wParam is the icon id and whose lParam
 * is a left-button release.
 */
#include "windows/window/statusarea/IconClick.h"

#include <gtest/gtest.h>

#include "fakes/RecordingExceptionReporter.h"
#include "fakes/RecordingWindow.h"
#include "support/MainLoop.h"
#include "support/PrivateRuntimeFolder.h"
#include "windows/window/WindowListenerImpl.h"
#include "windows/window/channel/MessageClientImpl.h"
#include "windows/window/channel/RuntimeFolder.h"
#include "windows/window/statusarea/TrayMessages.h"

namespace {

using namespace windows::window::statusarea;
using windows::window::channel::ClientReply;
using windows::window::channel::ReplyKind;

TEST(IconClickTest, TheRunningMainWindowGetsALeftClickOnItsIcon) {
    tests::support::PrivateRuntimeFolder runtime;
    tests::fakes::RecordingExceptionReporter reporter;
    tests::fakes::RecordingWindow mainWindow;
    windows::window::channel::MessageClientImpl client;

    EXPECT_EQ(sendIconClick(client, STATUS_ICON_ID, STATUS_CALLBACK_MESSAGE).kind,
              ReplyKind::NoProgram);

    windows::window::WindowListenerImpl listener(
        mainWindow, windows::window::channel::RuntimeFolder::MAIN_WINDOW, reporter, reporter);
    // The send runs while the main loop is pumped, so the listener in this same thread can answer.
    // No value means no reply was returned.
    const auto reply = tests::support::whilePumping<ClientReply>(
        [&] { return sendIconClick(client, STATUS_ICON_ID, STATUS_CALLBACK_MESSAGE); });
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(reply->kind, ReplyKind::Answered) << reply->detail;
    ASSERT_EQ(mainWindow.received.size(), 1u);
    EXPECT_EQ(mainWindow.received[0].message, STATUS_CALLBACK_MESSAGE);
    EXPECT_EQ(mainWindow.received[0].wParam, static_cast<std::uintptr_t>(STATUS_ICON_ID));
    EXPECT_EQ(mainWindow.received[0].lParam, MOUSE_LEFT_BUTTON_UP);
}

}  // namespace

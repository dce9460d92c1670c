/*
 * Checks, row by row, that TrayMessageDispatcherImpl claims tray callback messages for its own
 * icon and the registered taskbar-created message, and refuses others. It also checks that only
 * the released-button rows count a click, and only the taskbar row counts a taskbar reaction. Each
 * row builds a fresh CountingReactions and dispatcher, so counts never carry from one row to the
 * next.
 */
#include "windows/window/statusarea/TrayMessageDispatcherImpl.h"

#include <gtest/gtest.h>

#include "windows/window/RegisterWindowMessage.h"
#include "windows/window/statusarea/TrayMessages.h"

namespace {

using namespace windows::window::statusarea;

// Counts calls rather than flagging them, so a row can tell exactly one reaction from several.
struct CountingReactions : TrayReactions {
    void onTaskbarCreated() override { ++taskbarCreated; }
    void onIconClicked() override { ++clicked; }
    int taskbarCreated = 0;
    int clicked = 0;
};

TEST(TrayMessageDispatcherImplTest, OnlyReleasedButtonsOnItsIconAndANewTaskbarReact) {
    // The taskbar message number comes from registration at run time, so the table takes it from
    // this variable instead of a constant.
    const std::uint32_t taskbarCreated = windows::window::registerWindowMessage(TASKBAR_CREATED);
    // wParam carries the icon id; icon + 1 gives the row with an id this dispatcher was not built
    // for.
    const auto icon = static_cast<std::uintptr_t>(STATUS_ICON_ID);
    struct Row {
        const char* name;
        std::uint32_t message;
        std::uintptr_t wParam;
        std::intptr_t lParam;
        bool claimed;
        int clicked;
        int taskbarCreated;
    };
    const Row rows[] = {
        {"left button released", STATUS_CALLBACK_MESSAGE, icon, MOUSE_LEFT_BUTTON_UP, true, 1, 0},
        {"right button released", STATUS_CALLBACK_MESSAGE, icon, MOUSE_RIGHT_BUTTON_UP, true, 1, 0},
        {"left button pressed", STATUS_CALLBACK_MESSAGE, icon, 513, true, 0, 0},
        {"left double click", STATUS_CALLBACK_MESSAGE, icon, 515, true, 0, 0},
        {"right button pressed", STATUS_CALLBACK_MESSAGE, icon, 516, true, 0, 0},
        {"mouse moved", STATUS_CALLBACK_MESSAGE, icon, 512, true, 0, 0},
        {"another icon's click", STATUS_CALLBACK_MESSAGE, icon + 1, MOUSE_LEFT_BUTTON_UP, false, 0,
         0},
        {"a new taskbar", taskbarCreated, 0, 0, true, 0, 1},
        {"another message", STATUS_CALLBACK_MESSAGE + 1, icon, MOUSE_LEFT_BUTTON_UP, false, 0, 0},
    };
    for (const Row& row : rows) {
        // Names the row in any failure message, since all rows share one loop.
        SCOPED_TRACE(row.name);
        CountingReactions reactions;
        TrayMessageDispatcherImpl dispatcher(STATUS_ICON_ID, STATUS_CALLBACK_MESSAGE, reactions);
        EXPECT_EQ(dispatcher.dispatch(row.message, row.wParam, row.lParam), row.claimed);
        EXPECT_EQ(reactions.clicked, row.clicked);
        EXPECT_EQ(reactions.taskbarCreated, row.taskbarCreated);
    }
}

}  // namespace

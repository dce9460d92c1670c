// The desktop's presenters around real dialogs: what askUser and show return
// for the ways a dialog ends. The dialogs are ended by window messages posted
// to them as soon as they exist, as another part of the program could.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "products/zezuridozu/gui/DialogTestFixture.h"
#include "products/zezuridozu/gui/MessageDialogPresenterImpl.h"
#include "products/zezuridozu/gui/TrainingPresenterImpl.h"
#include "windows/com/message/MessageImpl.h"
#include "windows/html/DialogMessages.h"
#include "windows/html/ModalResult.h"
#include "windows/window/WindowManagerImpl.h"

namespace {

using windows::html::WM_CLOSE;
using windows::html::WM_COMMAND;

struct Message {
    std::uint32_t number;
    std::uintptr_t wParam;
};

/// The program's window manager that posts `ending` to each window as it is added.
class EndingWindowManager : public windows::window::WindowManagerImpl {
public:
    using WindowManagerImpl::WindowManagerImpl;

    windows::window::WindowHandle addWindow(windows::window::Window& window) override {
        const windows::window::WindowHandle handle = WindowManagerImpl::addWindow(window);
        postMessage(handle, ending.number, ending.wParam, 0);
        return handle;
    }

    Message ending{WM_CLOSE, 0};
};

using DialogPresentersTest = tests::support::DialogTestFixtureWith<EndingWindowManager>;

constexpr Message OK_COMMAND{WM_COMMAND, windows::html::IDOK};
constexpr Message CLOSE_BOX{WM_CLOSE, 0};

TEST_F(DialogPresentersTest, AskUserIsTrueOnlyForSpam) {
    struct Row {
        const char* name;
        double shown;
        Message ending;
        bool spam;
    };
    const Row rows[] = {
        {"OK command above one half", 0.9, OK_COMMAND, true},
        {"OK command at one half", 0.5, OK_COMMAND, false},
        {"close box", 0.9, CLOSE_BOX, false},
    };
    products::zezuridozu::gui::TrainingPresenterImpl presenter(icons, services);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        windows.ending = row.ending;
        windows::com::message::MessageImpl message("Subject: hello\n\nwords\n");
        EXPECT_EQ(presenter.askUser(message, row.shown, 0), row.spam);
    }
}

TEST_F(DialogPresentersTest, ShowTellsAcceptedFromClosed) {
    struct Row {
        const char* name;
        Message ending;
        bool accepted;
    };
    const Row rows[] = {
        {"OK command", OK_COMMAND, true},
        {"close box", CLOSE_BOX, false},
    };
    products::zezuridozu::gui::MessageDialogPresenterImpl presenter(icons, services);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        windows.ending = row.ending;
        const auto answer = presenter.show("Welcome", "Text", "Don't show me again.", true, 0);
        EXPECT_EQ(answer.accepted, row.accepted);
        EXPECT_TRUE(answer.checked) << "nobody changed the box";
    }
}

}  // namespace

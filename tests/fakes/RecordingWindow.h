#pragma once

#include <glib.h>

#include <functional>
#include <string>
#include <vector>

#include "windows/window/CopyDataStruct.h"
#include "windows/window/Window.h"
#include "windows/window/WindowMessages.h"

namespace tests::fakes {

/// Keeps every message it is given (with the block of a WM_COPYDATA copied
/// out, and the main-loop depth it ran at), every show command and every
/// raise. Answers `result`, or what `reaction` answers when one is set.
class RecordingWindow : public windows::window::Window {
public:
    struct Received {
        std::uint32_t message;
        std::uintptr_t wParam;
        std::intptr_t lParam;
        std::uintptr_t dwData;  ///< WM_COPYDATA only
        std::string data;       ///< WM_COPYDATA only
        int depth;              ///< g_main_depth() during the call
    };

    windows::window::MessageResult windowProcedure(std::uint32_t message, std::uintptr_t wParam,
                                                   std::intptr_t lParam) override {
        Received entry{message, wParam, lParam, 0, {}, g_main_depth()};
        if (message == windows::window::WM_COPYDATA) {
            const auto* block = reinterpret_cast<const windows::window::CopyDataStruct*>(lParam);
            entry.dwData = block->dwData;
            entry.data.assign(static_cast<const char*>(block->lpData), block->cbData);
        }
        received.push_back(entry);
        return reaction ? reaction(message, wParam, lParam) : result;
    }

    void show(windows::window::ShowCommand command) override { shows.push_back(command); }

    void bringToForeground() override { ++raised; }

    std::vector<Received> received;
    std::vector<windows::window::ShowCommand> shows;
    int raised = 0;
    windows::window::MessageResult result = 0;
    std::function<windows::window::MessageResult(std::uint32_t, std::uintptr_t, std::intptr_t)>
        reaction;
};

}  // namespace tests::fakes

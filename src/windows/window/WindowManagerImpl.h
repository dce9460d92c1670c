#pragma once

#include <glib.h>

#include <cstdint>
#include <map>
#include <unordered_map>

#include "windows/window/CatchAllReporter.h"
#include "windows/window/ExceptionReporter.h"
#include "windows/window/WindowManager.h"

namespace windows::window {

/// WindowManager on the default GLib main context: each posted message is its
/// own idle source, so a message whose procedure runs a modal loop does not
/// hold back the ones posted after it. Windows and reporters are not owned.
class WindowManagerImpl : public WindowManager {
public:
    /// Method and source file that reports of a failed posted message name.
    static constexpr const char* REPORTING_METHOD = "WindowManagerImpl::dispatchPosted";
    static constexpr const char* REPORTING_FILE = "windows/window/WindowManagerImpl";

    WindowManagerImpl(ExceptionReporter& exceptionReporter, CatchAllReporter& catchAllReporter);
    /// Drops the posted messages not yet dispatched.
    ~WindowManagerImpl() override;

    WindowManagerImpl(const WindowManagerImpl&) = delete;
    WindowManagerImpl& operator=(const WindowManagerImpl&) = delete;

    WindowHandle addWindow(Window& window) override;
    void removeWindow(WindowHandle handle) override;
    MessageResult sendMessage(WindowHandle handle, std::uint32_t message, std::uintptr_t wParam,
                              std::intptr_t lParam) override;
    bool postMessage(WindowHandle handle, std::uint32_t message, std::uintptr_t wParam,
                     std::intptr_t lParam) override;
    bool isWindow(WindowHandle handle) const override;
    bool showWindow(WindowHandle handle, ShowCommand command) override;
    bool setForegroundWindow(WindowHandle handle) override;

private:
    struct PostedMessage {
        WindowManagerImpl* manager;  // borrowed
        std::uint64_t number;
        WindowHandle handle;
        std::uint32_t message;
        std::uintptr_t wParam;
        std::intptr_t lParam;
        GSource* source;  // owned by the main context until it is dispatched or destroyed
    };

    static gboolean onPosted(gpointer posted);
    void dispatchPosted(std::uint64_t number);
    Window* find(WindowHandle handle) const;

    ExceptionReporter& _exceptionReporter;
    CatchAllReporter& _catchAllReporter;
    std::unordered_map<WindowHandle, Window*> _windows;  // windows borrowed
    std::map<std::uint64_t, PostedMessage> _posted;      // by posting order
    std::uint64_t _postedCount = 0;
    WindowHandle _lastHandle = 0;
};

}  // namespace windows::window

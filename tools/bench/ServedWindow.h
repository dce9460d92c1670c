#pragma once

#include <glib.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "BenchmarkSupport.h"
#include "windows/window/Window.h"
#include "windows/window/WindowListenerImpl.h"

namespace tools::bench {

/// A window listening as `name` in a private runtime folder of its own
/// (XDG_RUNTIME_DIR points there from now on), served by a main loop on
/// another thread, as the program's user-interface thread would.
class ServedWindow {
public:
    ServedWindow(windows::window::Window& window, const std::string& name) {
        std::string pattern = (std::filesystem::temp_directory_path() / "zs-bench-XXXXXX").string();
        _folder = ::mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
        ::setenv("XDG_RUNTIME_DIR", _folder.c_str(), 1);
        _listener.emplace(window, name, _reports, _reports);
        _thread = std::thread([this] { g_main_loop_run(_loop); });
    }

    ~ServedWindow() {
        g_main_loop_quit(_loop);
        _thread.join();
        g_main_loop_unref(_loop);
        _listener.reset();
        std::error_code ignored;
        std::filesystem::remove_all(_folder, ignored);
    }

    ServedWindow(const ServedWindow&) = delete;
    ServedWindow& operator=(const ServedWindow&) = delete;

private:
    std::string _folder;
    IgnoredReports _reports;
    std::optional<windows::window::WindowListenerImpl> _listener;
    GMainLoop* _loop = g_main_loop_new(nullptr, FALSE);  // owned
    std::thread _thread;
};

}  // namespace tools::bench

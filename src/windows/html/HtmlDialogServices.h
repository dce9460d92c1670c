#pragma once

#include "windows/html/LinkOpener.h"
#include "windows/window/CatchAllReporter.h"
#include "windows/window/ExceptionReporter.h"
#include "windows/window/WindowManager.h"

namespace windows::html {

/// What every dialog of the program shares; start-up owns each of them and
/// they outlive every dialog.
struct HtmlDialogServices {
    window::WindowManager& windows;  ///< gives each running dialog its handle
    window::ExceptionReporter& exceptionReporter;
    window::CatchAllReporter& catchAllReporter;
    LinkOpener& links;  ///< where http, https and mailto links go
};

}  // namespace windows::html

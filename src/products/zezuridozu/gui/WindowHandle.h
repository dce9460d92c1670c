#pragma once

#include "windows/window/WindowHandle.h"

namespace products::zezuridozu::gui {

/// Names a top-level window of the program (0 = none); dialogs open over it.
using WindowHandle = windows::window::WindowHandle;

}  // namespace products::zezuridozu::gui

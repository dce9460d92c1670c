#pragma once

#include "windows/window/CopyDataStruct.h"

namespace products::zezuridozu::gui {

/// The classification request as the interceptor sends it (see the window
/// layer's block for the buffer layout).
using CopyDataStruct = windows::window::CopyDataStruct;

}  // namespace products::zezuridozu::gui

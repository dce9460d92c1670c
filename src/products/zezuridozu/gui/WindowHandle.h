#pragma once

#include <cstdint>

namespace products::zezuridozu::gui {

/// Names a top-level window of the program (0 = none); dialogs open over it.
using WindowHandle = std::uint32_t;

}  // namespace products::zezuridozu::gui

#pragma once

#include <cstdint>

namespace windows::window {

/// Names a top-level window of the program (0 = none). Handles are 32 bits
/// wide so that they fit every message parameter and the wire format.
using WindowHandle = std::uint32_t;

}  // namespace windows::window

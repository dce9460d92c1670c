#pragma once

#include <cstdint>

namespace windows::graphics {

/// Names one loaded icon picture of the program (0 = none). Like a window
/// handle it is 32 bits wide, so that it fits a message parameter and prints
/// as a plain number in failure texts.
using IconHandle = std::uint32_t;

}  // namespace windows::graphics

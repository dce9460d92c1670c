/*
 * Defines WindowListener's virtual destructor out of line.
 */
#include "windows/window/WindowListener.h"

namespace windows::window {

WindowListener::~WindowListener() = default;

}  // namespace windows::window

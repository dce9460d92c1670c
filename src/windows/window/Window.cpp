/*
 * Defines Window's virtual destructor out of line.
 */
#include "windows/window/Window.h"

namespace windows::window {

Window::~Window() = default;

}  // namespace windows::window

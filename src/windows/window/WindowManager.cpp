/*
 * Defines the WindowManager interface's virtual destructor out of line.
 */
#include "windows/window/WindowManager.h"

namespace windows::window {

WindowManager::~WindowManager() = default;

}  // namespace windows::window

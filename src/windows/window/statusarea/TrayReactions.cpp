/*
 * Defines the out-of-line virtual destructor of the window's tray reactions.
 */
#include "windows/window/statusarea/TrayReactions.h"

namespace windows::window::statusarea {

TrayReactions::~TrayReactions() = default;

}  // namespace windows::window::statusarea

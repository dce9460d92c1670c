/*
 * Defines the out-of-line virtual destructor of the abstract tray message dispatcher.
 */
#include "windows/window/statusarea/TrayMessageDispatcher.h"

namespace windows::window::statusarea {

TrayMessageDispatcher::~TrayMessageDispatcher() = default;

}  // namespace windows::window::statusarea

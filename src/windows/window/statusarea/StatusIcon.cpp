/*
 * Defines the out-of-line virtual destructor of the abstract tray icon picture.
 */
#include "windows/window/statusarea/StatusIcon.h"

namespace windows::window::statusarea {

StatusIcon::~StatusIcon() = default;

}  // namespace windows::window::statusarea

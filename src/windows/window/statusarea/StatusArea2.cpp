/*
 * Defines the out-of-line virtual destructor of the abstract tray icon interface.
 */
#include "windows/window/statusarea/StatusArea2.h"

namespace windows::window::statusarea {

// Defaulted here so the virtual destructor has one out-of-line definition.
StatusArea2::~StatusArea2() = default;

}  // namespace windows::window::statusarea

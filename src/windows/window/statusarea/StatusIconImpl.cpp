/*
 * Holds a theme icon name and pictures given at construction and returns copies of them; either
 * may be empty.
 */
#include "windows/window/statusarea/StatusIconImpl.h"

#include <utility>

namespace windows::window::statusarea {

StatusIconImpl::StatusIconImpl(std::string iconName, std::vector<IconPixmap> pixmaps)
    : _iconName(std::move(iconName)), _pixmaps(std::move(pixmaps)) {}

// Returned by value, so callers never hold a reference into the icon.
std::string StatusIconImpl::iconName() const { return _iconName; }

std::vector<IconPixmap> StatusIconImpl::pixmaps() const { return _pixmaps; }

}  // namespace windows::window::statusarea

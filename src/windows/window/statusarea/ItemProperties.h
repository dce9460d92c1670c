#pragma once

#include <glib.h>

#include <cstddef>
#include <string>

#include "windows/window/statusarea/StatusIcon.h"

namespace windows::window::statusarea {

/// The most characters of a tooltip that show.
inline constexpr std::size_t TOOLTIP_LIMIT = 63;

/// What of `tooltip` shows: the text up to a zero byte, as the tray always
/// read it; bytes that are not UTF-8 (a product name from a hand-edited
/// configuration) replaced by U+FFFD, which the bus demands; then the first
/// TOOLTIP_LIMIT characters. Characters, not bytes: a cut inside a
/// character would leave text that is no longer UTF-8.
std::string shownTooltip(const std::string& tooltip);

/// The icon's well-formed pictures as a floating "a(iiay)"; an empty array
/// for no icon.
GVariant* pixmapsVariant(const StatusIcon* icon);

}  // namespace windows::window::statusarea

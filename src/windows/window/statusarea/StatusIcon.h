#pragma once

#include <string>
#include <vector>

#include "windows/window/statusarea/IconPixmap.h"

namespace windows::window::statusarea {

/// The picture of the tray icon, as a tray host can draw it: a name in the
/// desktop's icon theme, pictures of its own, or both (a host prefers the
/// name and falls back to the pictures). This is the icon handle the tray
/// icon is given: whatever loads the program's icon (a GdkPixbuf, a file)
/// implements it, or fills a StatusIconImpl.
class StatusIcon {
public:
    virtual ~StatusIcon();

    /// A freedesktop icon theme name, as "mail-unread"; empty for none.
    virtual std::string iconName() const = 0;

    /// The icon at one or more sizes; a picture that is not well formed is
    /// never shown.
    virtual std::vector<IconPixmap> pixmaps() const = 0;
};

}  // namespace windows::window::statusarea

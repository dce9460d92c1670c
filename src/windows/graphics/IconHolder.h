#pragma once

#include "windows/graphics/IconHandle.h"

namespace windows::graphics {

/// Keeps one icon handle (none at first) and destroys its icon on release.
class IconHolder {
public:
    IconHolder() = default;

    /// Destroys a held icon; a failure here is not reported, as there is
    /// nobody left to tell.
    ~IconHolder();

    IconHolder(const IconHolder&) = delete;
    IconHolder& operator=(const IconHolder&) = delete;

    /// Keeps `icon`, which the holder then owns. Asserts "_icon == 0" when one
    /// is held already; that one is destroyed then (unless it is `icon`
    /// itself), so a mistaken second call leaks nothing.
    void setIcon(IconHandle icon);

    /// The held handle, 0 when none.
    IconHandle getIcon() const;

    /// Destroys the held icon, if any, and holds none afterwards, also when
    /// it throws. Throws IconHolderException with "Could not delete the icon in
    /// IconHolder using 'DestroyIcon'\nicon handle: ", the handle in decimal,
    /// "\n" and the system error text when the handle named no icon (it was
    /// destroyed elsewhere).
    void release();

private:
    IconHandle _icon = 0;
};

}  // namespace windows::graphics

#pragma once

#include "windows/graphics/IconHandle.h"

namespace windows::graphics {

/// Loads one of the program's own icons, by number, at a requested size.
class IconFromId {
public:
    virtual ~IconFromId();

    /// A new handle to icon `id` drawn `cxDesired` by `cyDesired` pixels (0 for
    /// either: the picture's own width or height). The caller owns the handle
    /// (an IconHolder destroys it).
    /// Throws IconFromIdException with "Error when loading icon from an icon
    /// id.\nIcon Id: ", the id, "\ncxDesired: ", the width, "\ncyDesired: ",
    /// the height, "\n" and the system error text when the program has no icon
    /// of that number, its picture cannot be read, or a size is negative or
    /// larger than any icon the desktop shows.
    virtual IconHandle getIconHandleFromId(int id, int cxDesired, int cyDesired) = 0;
};

}  // namespace windows::graphics

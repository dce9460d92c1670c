#pragma once

#include <gdk-pixbuf/gdk-pixbuf.h>

#include "windows/graphics/IconHandle.h"

namespace windows::graphics {

// The process-wide table behind icon handles: each live handle owns one
// reference to a GdkPixbuf. A handle is a number rather than the pointer
// itself so that a handle used after its icon was destroyed is recognised
// (and refused) instead of reaching freed memory, and so that it stays
// 32 bits wide. User-interface thread only, like every window.

/// Takes over the caller's reference to `picture` (not null) and returns a
/// new handle for it: never 0, never one that is live.
IconHandle addIcon(GdkPixbuf* picture);

/// The picture of a live handle, borrowed: it stays valid until the handle is
/// destroyed. Null for 0 and for a handle that names no icon.
GdkPixbuf* iconPicture(IconHandle handle);

/// Drops the picture of a live handle and retires the handle. False, and
/// nothing changed, when the handle names no icon (0, never given out, or
/// destroyed already).
bool destroyIcon(IconHandle handle);

}  // namespace windows::graphics

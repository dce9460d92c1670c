#pragma once

#include <memory>

namespace windows::com::message {

/// Drops one GObject reference (kept out of line so that holders can be
/// declared without the GLib headers).
struct GObjectUnref {
    void operator()(void* object) const;
};

/// An owned GObject reference, released when the holder ends.
template <class T>
using GObjectRef = std::unique_ptr<T, GObjectUnref>;

/// Frees memory that GLib allocated.
struct GFree {
    void operator()(void* memory) const;
};

/// An owned string allocated by GLib.
using OwnedGString = std::unique_ptr<char, GFree>;

}  // namespace windows::com::message

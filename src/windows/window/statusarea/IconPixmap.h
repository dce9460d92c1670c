#pragma once

#include <cstdint>
#include <vector>

namespace windows::window::statusarea {

/// One picture of a tray icon, as the tray protocol carries it: `width` times
/// `height` pixels, rows from the top, each pixel four bytes A, R, G, B
/// (ARGB32 in network byte order, not premultiplied). A GdkPixbuf with an
/// alpha channel has R, G, B, A per pixel: move each A to the front.
struct IconPixmap {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<std::uint8_t> argb;

    /// True when the sizes are positive and `argb` holds exactly their pixels.
    bool isWellFormed() const {
        return width > 0 && height > 0 &&
               argb.size() ==
                   static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    }
};

/// The picture in `pixels` laid out as a GdkPixbuf lays out its pixels:
/// `height` rows `rowstride` bytes apart, each of `width` pixels of
/// `channels` bytes, R, G, B and, with 4 channels, A (3 channels are
/// opaque). An empty picture, one that is not well formed, when the sizes
/// are not positive, the channels neither 3 nor 4, or a row longer than
/// `rowstride`.
IconPixmap pixmapFromRgba(std::int32_t width, std::int32_t height, std::int32_t rowstride,
                          std::int32_t channels, const std::uint8_t* pixels);

}  // namespace windows::window::statusarea

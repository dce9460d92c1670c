/*
 * Converts GdkPixbuf-style RGB or RGBA rows into the tray's ARGB byte order.
 */
#include "windows/window/statusarea/IconPixmap.h"

#include <cstddef>

namespace windows::window::statusarea {

namespace {

constexpr std::int32_t RGB_CHANNELS = 3;
constexpr std::int32_t RGBA_CHANNELS = 4;
constexpr std::uint8_t OPAQUE = 0xFF;

}  // namespace

IconPixmap pixmapFromRgba(std::int32_t width, std::int32_t height, std::int32_t rowstride,
                          std::int32_t channels, const std::uint8_t* pixels) {
    // The row check is done in 64 bits so that it cannot overflow. For example, width 16 with 4
    // channels needs a rowstride of at least 64.
    if (pixels == nullptr || width <= 0 || height <= 0 ||
        (channels != RGB_CHANNELS && channels != RGBA_CHANNELS) ||
        static_cast<std::int64_t>(width) * channels > rowstride) {
        return {};
    }
    IconPixmap pixmap{width, height, {}};
    pixmap.argb.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    for (std::int32_t y = 0; y < height; ++y) {
        const std::uint8_t* row = pixels + static_cast<std::ptrdiff_t>(y) * rowstride;
        for (std::int32_t x = 0; x < width; ++x) {
            const std::uint8_t* pixel = row + static_cast<std::ptrdiff_t>(x) * channels;
            // Alpha comes first; 3-channel input is opaque.
            pixmap.argb.push_back(channels == RGBA_CHANNELS ? pixel[3] : OPAQUE);
            // R, G and B follow. Any padding between width × channels and rowstride is skipped by
            // the row step.
            pixmap.argb.insert(pixmap.argb.end(), pixel, pixel + 3);
        }
    }
    return pixmap;
}

}  // namespace windows::window::statusarea

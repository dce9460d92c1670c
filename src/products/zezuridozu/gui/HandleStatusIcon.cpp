#include "products/zezuridozu/gui/HandleStatusIcon.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include "windows/graphics/IconTable.h"

namespace products::zezuridozu::gui {

std::string HandleStatusIcon::iconName() const { return {}; }

std::vector<windows::window::statusarea::IconPixmap> HandleStatusIcon::pixmaps() const {
    GdkPixbuf* picture = windows::graphics::iconPicture(_handle);
    if (picture == nullptr || gdk_pixbuf_get_colorspace(picture) != GDK_COLORSPACE_RGB ||
        gdk_pixbuf_get_bits_per_sample(picture) != 8) {
        return {};
    }
    const int width = gdk_pixbuf_get_width(picture);
    const int height = gdk_pixbuf_get_height(picture);
    const int channels = gdk_pixbuf_get_n_channels(picture);
    const bool alpha = gdk_pixbuf_get_has_alpha(picture);
    const int stride = gdk_pixbuf_get_rowstride(picture);
    const guchar* pixels = gdk_pixbuf_read_pixels(picture);
    windows::window::statusarea::IconPixmap pixmap{width, height, {}};
    pixmap.argb.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    for (int y = 0; y < height; ++y) {
        const guchar* row = pixels + static_cast<std::ptrdiff_t>(y) * stride;
        for (int x = 0; x < width; ++x) {
            const guchar* pixel = row + static_cast<std::ptrdiff_t>(x) * channels;
            // The tray wants A, R, G, B; the picture holds R, G, B (and A).
            pixmap.argb.push_back(alpha ? pixel[3] : 0xFF);
            pixmap.argb.push_back(pixel[0]);
            pixmap.argb.push_back(pixel[1]);
            pixmap.argb.push_back(pixel[2]);
        }
    }
    return {pixmap};
}

}  // namespace products::zezuridozu::gui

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
    windows::window::statusarea::IconPixmap pixmap = windows::window::statusarea::pixmapFromRgba(
        gdk_pixbuf_get_width(picture), gdk_pixbuf_get_height(picture),
        gdk_pixbuf_get_rowstride(picture), gdk_pixbuf_get_n_channels(picture),
        gdk_pixbuf_read_pixels(picture));
    if (!pixmap.isWellFormed()) {
        return {};
    }
    return {pixmap};
}

}  // namespace products::zezuridozu::gui

/*
 * Prepares tray item properties for the bus: tooltips and icon pictures.
 */
#include "windows/window/statusarea/ItemProperties.h"

#include "platform/glib/GLibHolders.h"

namespace windows::window::statusarea {

std::string shownTooltip(const std::string& tooltip) {
    // Text after the first NUL is dropped. The rest is made valid UTF-8 and then cut to
    // TOOLTIP_LIMIT characters, not bytes.
    const std::string untilZero = tooltip.substr(0, tooltip.find('\0'));
    const platform::glib::OwnedString valid(
        g_utf8_make_valid(untilZero.data(), static_cast<gssize>(untilZero.size())));
    const char* text = valid.get();
    if (g_utf8_strlen(text, -1) <= static_cast<glong>(TOOLTIP_LIMIT)) {
        return text;
    }
    // The cut lands on a character boundary, so a multibyte character is never split.
    const char* end = g_utf8_offset_to_pointer(text, TOOLTIP_LIMIT);
    return std::string(text, static_cast<std::size_t>(end - text));
}

GVariant* pixmapsVariant(const StatusIcon* icon) {
    GVariantBuilder builder;
    // A null icon or one with no well-formed pictures still yields an array, only an empty one.
    g_variant_builder_init(&builder, G_VARIANT_TYPE("a(iiay)"));
    if (icon != nullptr) {
        for (const IconPixmap& pixmap : icon->pixmaps()) {
            // Malformed pictures are left out rather than sent with the wrong size.
            if (pixmap.isWellFormed()) {
                g_variant_builder_add(
                    &builder, "(ii@ay)", pixmap.width, pixmap.height,
                    g_variant_new_fixed_array(G_VARIANT_TYPE_BYTE, pixmap.argb.data(),
                                              pixmap.argb.size(), 1));
            }
        }
    }
    return g_variant_builder_end(&builder);
}

}  // namespace windows::window::statusarea

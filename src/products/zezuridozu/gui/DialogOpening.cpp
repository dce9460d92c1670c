#include "products/zezuridozu/gui/DialogOpening.h"

#include <gtk/gtk.h>

#include "windows/graphics/IconTable.h"

namespace products::zezuridozu::gui {

windows::graphics::IconHandle loadLargeApplicationIcon(windows::graphics::IconFromId& icons) {
    return icons.getIconHandleFromId(APPLICATION_ICON, LARGE_ICON_SIZE, LARGE_ICON_SIZE);
}

void showFrameWithIcon(windows::html::HtmlDialog& dialog, windows::graphics::IconHandle icon) {
    GtkWindow* frame = dialog.frame();
    if (frame == nullptr) {
        return;
    }
    if (GdkPixbuf* picture = windows::graphics::iconPicture(icon)) {
        gtk_window_set_icon(frame, picture);
    }
    gtk_window_present(frame);
}

}  // namespace products::zezuridozu::gui

#include <gtk/gtk.h>

#include <clocale>

#include "products/zezuridozu/gui/GuiApp.h"

// zorbel-spam-filter: the desktop program. Without a display GTK is not
// opened, and the first box says so on standard error.
int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "");
    gtk_init_check(&argc, &argv);
    products::zezuridozu::gui::GuiApp().InitInstance();
    return 0;
}

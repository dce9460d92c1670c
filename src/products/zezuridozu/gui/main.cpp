// zorbel-spam-filter: the desktop program. Its whole life is GuiApp::InitInstance.

#include <clocale>

#include "products/zezuridozu/gui/GuiApp.h"

int main() {
    std::setlocale(LC_ALL, "");
    products::zezuridozu::gui::GuiApp app(products::zezuridozu::gui::GuiApp::currentProcess());
    app.InitInstance();
    return app.exitStatus();
}

#include "products/zezuridozu/gui/resources/ZezuridozuResources.h"

#include <gio/gio.h>

extern "C" void zs_zezuridozu_register_resource(void);

namespace products::zezuridozu::gui::resources {

void registerResources() {
    // Registered once for the life of the process: pages may be looked up by
    // any dialog at any time, so there is no moment to take them back.
    static const bool registered = [] {
        zs_zezuridozu_register_resource();
        return true;
    }();
    (void)registered;
}

}  // namespace products::zezuridozu::gui::resources

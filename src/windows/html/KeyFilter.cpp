/*
 * Maps a GDK key value to the dialog host's action: several key values share each action, and
 * every key not listed passes on to the page.
 */
#include "windows/html/KeyFilter.h"

#include <gdk/gdkkeysyms.h>

namespace windows::html {

KeyAction keyActionFor(unsigned int keyval) {
    switch (keyval) {
        case GDK_KEY_F5:
        case GDK_KEY_Refresh:
        case GDK_KEY_Reload:
            return KeyAction::Swallow;
        case GDK_KEY_Return:
        case GDK_KEY_KP_Enter:
        case GDK_KEY_ISO_Enter:
            return KeyAction::Ok;
        case GDK_KEY_Escape:
            return KeyAction::Cancel;
        default:
            return KeyAction::PassOn;
    }
}

}  // namespace windows::html

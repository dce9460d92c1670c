/*
 * Owns at most one icon handle and destroys it through the icon table, either on an explicit
 * release or in the destructor.
 */
#include "windows/graphics/IconHolder.h"

#include <string>

#include "exceptions/Assertion.h"
#include "platform/errorresources/ForeignErrorText.h"
#include "windows/graphics/IconHolderException.h"
#include "windows/graphics/IconTable.h"

namespace windows::graphics {

IconHolder::~IconHolder() {
    if (_icon != 0) {
        destroyIcon(_icon);
    }
}

void IconHolder::setIcon(IconHandle icon) {
    ZS_ASSERT(_icon == 0, "_icon == 0");
    // The check repeats the assertion's condition, so the rule also holds in builds where
    // ZS_ASSERT does nothing.
    if (_icon != 0 && _icon != icon) {
        destroyIcon(_icon);
    }
    _icon = icon;
}

IconHandle IconHolder::getIcon() const { return _icon; }

void IconHolder::release() {
    if (_icon == 0) {
        return;
    }
    const IconHandle icon = _icon;
    // The handle is cleared before destroying, so the holder is empty even when the throw below
    // happens.
    _icon = 0;
    if (!destroyIcon(icon)) {
        throw IconHolderException(
            "Could not delete the icon in IconHolder using 'DestroyIcon'\nicon handle: " +
            std::to_string(icon) + "\n" +
            platform::errorresources::foreignErrorText("Invalid icon handle."));
    }
}

}  // namespace windows::graphics

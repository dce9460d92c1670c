/*
 * Loads the program's numbered icons from its compiled-in resources and registers each one in the
 * icon table, returning the number it is given there. Every failure, whether a bad size or a load
 * error, goes through one helper that writes the id, both sizes and the system text into an
 * IconFromIdException.
 */
#include "windows/graphics/IconFromIdImpl.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <cerrno>
#include <string>

#include "platform/errorresources/ForeignErrorText.h"
#include "platform/errorresources/SystemErrors.h"
#include "platform/glib/GLibHolders.h"
#include "windows/graphics/IconFromIdException.h"
#include "windows/graphics/IconTable.h"

namespace windows::graphics {

IconFromId::~IconFromId() = default;

namespace {

[[noreturn]] void throwLoadFailure(int id, int cxDesired, int cyDesired,
                                   const std::string& systemText) {
    throw IconFromIdException("Error when loading icon from an icon id.\nIcon Id: " +
                              std::to_string(id) + "\ncxDesired: " + std::to_string(cxDesired) +
                              "\ncyDesired: " + std::to_string(cyDesired) + "\n" + systemText);
}

// The accepted sizes run from 0 to MAXIMUM_ICON_SIZE inclusive, so 1024 passes and 1025 or -1 is
// refused.
bool isDrawableSize(int size) { return size >= 0 && size <= IconFromIdImpl::MAXIMUM_ICON_SIZE; }

}  // namespace

IconHandle IconFromIdImpl::getIconHandleFromId(int id, int cxDesired, int cyDesired) {
    // Sizes are checked before any load, so an out-of-range request reads nothing and reports
    // EINVAL.
    if (!isDrawableSize(cxDesired) || !isDrawableSize(cyDesired)) {
        throwLoadFailure(id, cxDesired, cyDesired,
                         platform::errorresources::SystemErrors::map(EINVAL));
    }
    // For example, id 5 gives the resource path "/res/ICON/5".
    const std::string path = ICON_RESOURCE_FOLDER + std::to_string(id);
    // The asked size is met exactly, as the desktop places icons by it; -1
    // keeps the picture's own extent in that direction.
    GError* rawError = nullptr;
    GdkPixbuf* picture =
        gdk_pixbuf_new_from_resource_at_scale(path.c_str(), cxDesired == 0 ? -1 : cxDesired,
                                              cyDesired == 0 ? -1 : cyDesired, FALSE, &rawError);
    if (picture == nullptr) {
        // The holder takes over rawError; the null test covers a failure that left no error.
        const platform::glib::Error error(rawError);
        throwLoadFailure(id, cxDesired, cyDesired,
                         platform::errorresources::foreignErrorText(error ? error->message : ""));
    }
    // The table takes over the picture's reference, and the new handle is the caller's.
    return addIcon(picture);
}

}  // namespace windows::graphics

#include "windows/graphics/IconTable.h"

#include <unordered_map>

namespace windows::graphics {

namespace {

struct Table {
    std::unordered_map<IconHandle, GdkPixbuf*> pictures;  // owned: one reference each
    IconHandle last = 0;
};

Table& table() {
    static Table instance;
    return instance;
}

}  // namespace

IconHandle addIcon(GdkPixbuf* picture) {
    Table& icons = table();
    // Handles count up and are not reused until the count wraps, so a stale
    // handle kept by mistake names nothing rather than another icon.
    IconHandle handle = icons.last;
    do {
        ++handle;
    } while (handle == 0 || icons.pictures.contains(handle));
    icons.last = handle;
    icons.pictures.emplace(handle, picture);
    return handle;
}

GdkPixbuf* iconPicture(IconHandle handle) {
    const Table& icons = table();
    const auto found = icons.pictures.find(handle);
    return found != icons.pictures.end() ? found->second : nullptr;
}

bool destroyIcon(IconHandle handle) {
    Table& icons = table();
    const auto found = icons.pictures.find(handle);
    if (found == icons.pictures.end()) {
        return false;
    }
    g_object_unref(found->second);
    icons.pictures.erase(found);
    return true;
}

}  // namespace windows::graphics

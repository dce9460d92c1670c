/*
 * Out-of-line deleters: one drops a GObject reference, the other frees GLib-allocated memory.
 */
#include "windows/com/message/GObjectRef.h"

#include <glib-object.h>

namespace windows::com::message {

void GObjectUnref::operator()(void* object) const { g_object_unref(object); }

void GFree::operator()(void* memory) const { g_free(memory); }

}  // namespace windows::com::message

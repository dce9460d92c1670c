#pragma once

#include <gio/gio.h>
#include <glib.h>

#include <memory>

namespace platform::glib {

struct GFreeDeleter {
    void operator()(void* memory) const { g_free(memory); }
};
struct KeyFileDeleter {
    void operator()(GKeyFile* keyFile) const { g_key_file_free(keyFile); }
};
struct ErrorDeleter {
    void operator()(GError* error) const { g_error_free(error); }
};
struct StringArrayDeleter {
    void operator()(gchar** strings) const { g_strfreev(strings); }
};
struct ObjectDeleter {
    void operator()(gpointer object) const { g_object_unref(object); }
};
struct VariantDeleter {
    void operator()(GVariant* variant) const { g_variant_unref(variant); }
};

/// Owns a string GLib allocated.
using OwnedString = std::unique_ptr<gchar, GFreeDeleter>;
/// Owns a key file.
using KeyFile = std::unique_ptr<GKeyFile, KeyFileDeleter>;
/// Owns an error GLib reported.
using Error = std::unique_ptr<GError, ErrorDeleter>;
/// Owns a NULL-terminated string array.
using StringArray = std::unique_ptr<gchar*, StringArrayDeleter>;
/// Owns one reference to a GObject.
template <class T>
using Object = std::unique_ptr<T, ObjectDeleter>;
/// The tray's name for Object.
template <class T>
using ObjectRef = Object<T>;
/// Owns one reference to a GVariant (sunk, never floating).
using Variant = std::unique_ptr<GVariant, VariantDeleter>;

}  // namespace platform::glib

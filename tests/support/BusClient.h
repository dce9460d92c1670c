#pragma once

#include <gio/gio.h>

#include <string>

#include "platform/glib/GLibHolders.h"

namespace tests::support {

/// A tray host's side of the session bus, on a connection of its own: each
/// call runs the default main context while it waits, so an item served on
/// this thread can answer.
class BusClient {
public:
    BusClient();

    /// The reply, or none with `error` (when given) set to the bus's text.
    platform::glib::Variant call(const char* destination, const char* path, const char* interface,
                                 const char* method, GVariant* parameters,
                                 std::string* error = nullptr);

    /// One property's value, unwrapped; none when it cannot be read.
    platform::glib::Variant property(const char* destination, const char* path,
                                     const char* interface, const char* name);

    /// The unique name owning `name`; empty when nobody owns it.
    std::string nameOwner(const std::string& name);

private:
    platform::glib::ObjectRef<GDBusConnection> _connection;
};

}  // namespace tests::support

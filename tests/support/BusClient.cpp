/*
 * Talks to the session bus over a private connection, turning GLib's asynchronous calls into
 * blocking ones by pumping the main loop until the reply callback has run. call() is the single
 * path to the bus; property() and nameOwner() wrap standard bus methods around it and unwrap the
 * reply tuple. A PendingCall on the caller's stack carries the reply or error from onReply back to
 * call().
 */
#include "support/BusClient.h"

#include <stdexcept>

#include "support/MainLoop.h"

namespace tests::support {

namespace {

struct PendingCall {
    bool done = false;
    GVariant* reply = nullptr;
    GError* error = nullptr;
};

// Runs on the main context that call() pumps; done is set last, so the wait ends only after reply
// and error are stored.
void onReply(GObject* connection, GAsyncResult* result, gpointer pending) {
    auto& call = *static_cast<PendingCall*>(pending);
    call.reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(connection), result, &call.error);
    call.done = true;
}

}  // namespace

BusClient::BusClient() {
    GError* error = nullptr;
    // The connection is opened from the bus address with client authentication and the message-bus
    // handshake, instead of using the process's shared connection.
    const platform::glib::OwnedString address(
        g_dbus_address_get_for_bus_sync(G_BUS_TYPE_SESSION, nullptr, &error));
    if (address) {
        _connection.reset(g_dbus_connection_new_for_address_sync(
            address.get(),
            static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                              G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
            nullptr, nullptr, &error));
    }
    // Takes the error from whichever step failed, the address lookup or the connection.
    const platform::glib::Error failure(error);
    if (!_connection) {
        throw std::runtime_error(failure ? failure->message : "no session bus");
    }
}

platform::glib::Variant BusClient::call(const char* destination, const char* path,
                                        const char* interface, const char* method,
                                        GVariant* parameters, std::string* error) {
    PendingCall pending;
    // NO_AUTO_START keeps the bus from starting a service for the call. The bus times out after
    // 5000 ms, before the 10 s pump limit, so onReply still runs and sets done.
    g_dbus_connection_call(_connection.get(), destination, path, interface, method, parameters,
                           nullptr, G_DBUS_CALL_FLAGS_NO_AUTO_START, 5000, nullptr, &onReply,
                           &pending);
    pumpUntil([&] { return pending.done; }, std::chrono::seconds(10));
    // The error is taken over and released whether or not the caller asked for its text.
    const platform::glib::Error failure(pending.error);
    if (failure && error != nullptr) {
        *error = failure->message;
    }
    // On failure the reply is null, giving an empty Variant.
    return platform::glib::Variant(pending.reply);
}

platform::glib::Variant BusClient::property(const char* destination, const char* path,
                                            const char* interface, const char* name) {
    // Properties.Get answers with a tuple holding one variant.
    const platform::glib::Variant reply = call(destination, path, "org.freedesktop.DBus.Properties",
                                               "Get", g_variant_new("(ss)", interface, name));
    if (!reply) {
        return nullptr;
    }
    GVariant* value = nullptr;
    // "(v)" yields a new reference to the inner value, which the returned Variant takes.
    g_variant_get(reply.get(), "(v)", &value);
    return platform::glib::Variant(value);
}

std::string BusClient::nameOwner(const std::string& name) {
    const platform::glib::Variant reply =
        call("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
             "GetNameOwner", g_variant_new("(s)", name.c_str()));
    if (!reply) {
        // On any error, such as a name nobody owns, the result is empty.
        return {};
    }
    const gchar* owner = nullptr;
    // "&s" borrows the string from the reply; converting it to std::string on return copies it
    // before reply is released.
    g_variant_get(reply.get(), "(&s)", &owner);
    return owner;
}

}  // namespace tests::support

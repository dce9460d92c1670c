/*
 * Serves a fake tray watcher on the session bus from a thread of its own. start launches serve on
 * that thread and blocks until serve reports whether it took the watcher's well-known name. serve
 * builds a private main context, registers the object, answers method calls and property reads on
 * that loop until stop asks it to quit, and then frees what it made. The registered service names
 * are the only data shared with the test thread and are read and written under the mutex.
 */
#include "fakes/FakeStatusWatcher.h"

namespace tests::fakes {

namespace {

// Only interfaces[0] of this description is registered, so the watcher interface must stay the
// first and only one.
constexpr const char* WATCHER_INTROSPECTION = R"xml(<node>
  <interface name="org.kde.StatusNotifierWatcher">
    <method name="RegisterStatusNotifierItem"><arg name="service" type="s" direction="in"/></method>
    <method name="RegisterStatusNotifierHost"><arg name="service" type="s" direction="in"/></method>
    <property name="RegisteredStatusNotifierItems" type="as" access="read"/>
    <property name="IsStatusNotifierHostRegistered" type="b" access="read"/>
    <property name="ProtocolVersion" type="i" access="read"/>
  </interface>
</node>)xml";

// D-Bus RequestName reply for becoming the primary owner.
constexpr guint32 NAME_PRIMARY_OWNER = 1;
// D-Bus RequestName flag that fails the request at once instead of queueing behind the current
// owner.
constexpr guint32 NAME_DO_NOT_QUEUE = 4;

// Runs in the watcher's context; G_SOURCE_REMOVE makes it fire once.
gboolean quitLoop(gpointer loop) {
    g_main_loop_quit(static_cast<GMainLoop*>(loop));
    return G_SOURCE_REMOVE;
}

}  // namespace

FakeStatusWatcher::~FakeStatusWatcher() { stop(); }

bool FakeStatusWatcher::start() {
    // Assigning to a joinable std::thread would terminate the program, so any earlier run is
    // joined first; this also closes its connection before a new one is made.
    stop();
    {
        const std::lock_guard<std::mutex> lock(_mutex);
        _registered.clear();
    }
    std::promise<bool> started;
    std::future<bool> result = started.get_future();
    // started lives in this frame; serve uses it only for set_value, and result.get() below waits
    // for that.
    _thread = std::thread([this, &started] { serve(started); });
    const bool owned = result.get();
    // serve runs its loop even when it failed to take the name, so the thread must still be quit
    // and joined.
    if (!owned) {
        stop();
    }
    return owned;
}

void FakeStatusWatcher::stop() {
    if (_thread.joinable()) {
        // _context and _loop were set by serve before it fulfilled the promise that start waited
        // on, so they are readable here; the quit runs on the watcher thread, and join waits for
        // its teardown.
        g_main_context_invoke(_context, &quitLoop, _loop);
        _thread.join();
    }
}

// Returns a copy taken under the lock, so the caller can iterate while bus callbacks keep
// appending.
std::vector<std::string> FakeStatusWatcher::registered() const {
    const std::lock_guard<std::mutex> lock(_mutex);
    return _registered;
}

void FakeStatusWatcher::serve(std::promise<bool>& started) {
    _context = g_main_context_new();
    // As thread default, this context receives the connection's callbacks and dispatch, keeping
    // them on this thread rather than the global default context.
    g_main_context_push_thread_default(_context);
    _loop = g_main_loop_new(_context, FALSE);
    GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(WATCHER_INTROSPECTION, nullptr);
    gchar* address = g_dbus_address_get_for_bus_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    // A new connection rather than the shared bus one, so each start is a separate owner and
    // closing it drops the name.
    GDBusConnection* connection = g_dbus_connection_new_for_address_sync(
        address,
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, nullptr);
    g_free(address);
    bool owned = false;
    guint object = 0;
    if (connection != nullptr) {
        // Static so the table outlives the registration; `this` is passed as user data and reaches
        // both callbacks as `watcher`.
        static const GDBusInterfaceVTable table{
            &FakeStatusWatcher::onMethodCall, &FakeStatusWatcher::onGetProperty, nullptr, {}};
        object =
            g_dbus_connection_register_object(connection, "/StatusNotifierWatcher",
                                              node->interfaces[0], &table, this, nullptr, nullptr);
        // Blocks this thread before the loop runs; nothing else uses the connection yet.
        GVariant* reply = g_dbus_connection_call_sync(
            connection, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
            "RequestName",
            g_variant_new("(su)", "org.kde.StatusNotifierWatcher", NAME_DO_NOT_QUEUE),
            G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr);
        if (reply != nullptr) {
            guint32 answer = 0;
            g_variant_get(reply, "(u)", &answer);
            // Both steps must succeed: if another process holds the name, DO_NOT_QUEUE makes the
            // reply something other than 1, and owned stays false.
            owned = object != 0 && answer == NAME_PRIMARY_OWNER;
            g_variant_unref(reply);
        }
    }
    // From here on start may return and its promise is gone, so started must not be touched again.
    started.set_value(owned);
    // Also without the name, until stop() quits it.
    g_main_loop_run(_loop);
    // The object is unregistered before the connection is closed, and both happen after the loop
    // has stopped dispatching callbacks.
    if (connection != nullptr) {
        if (object != 0) {
            g_dbus_connection_unregister_object(connection, object);
        }
        g_dbus_connection_close_sync(connection, nullptr, nullptr);
        g_object_unref(connection);
    }
    g_dbus_node_info_unref(node);
    // Whatever the bus still queued here goes with the context.
    while (g_main_context_iteration(_context, FALSE)) {
    }
    // The context is popped and released last, after the loop and the drain above are done with
    // it.
    g_main_loop_unref(_loop);
    g_main_context_pop_thread_default(_context);
    g_main_context_unref(_context);
}

// Runs on the watcher thread; any other method, such as RegisterStatusNotifierHost, gets the same
// empty reply and records nothing.
void FakeStatusWatcher::onMethodCall(GDBusConnection*, const gchar*, const gchar*, const gchar*,
                                     const gchar* methodName, GVariant* parameters,
                                     GDBusMethodInvocation* invocation, gpointer watcher) {
    if (g_strcmp0(methodName, "RegisterStatusNotifierItem") == 0) {
        const gchar* service = nullptr;
        // "&s" borrows the text from parameters, so emplace_back copies it while parameters is
        // still alive.
        g_variant_get(parameters, "(&s)", &service);
        auto& self = *static_cast<FakeStatusWatcher*>(watcher);
        const std::lock_guard<std::mutex> lock(self._mutex);
        self._registered.emplace_back(service);
    }
    // A null value sends an empty reply.
    g_dbus_method_invocation_return_value(invocation, nullptr);
}

// Runs on the watcher thread and answers each read from the current state; the host is always
// reported as registered.
GVariant* FakeStatusWatcher::onGetProperty(GDBusConnection*, const gchar*, const gchar*,
                                           const gchar*, const gchar* propertyName, GError**,
                                           gpointer watcher) {
    if (g_strcmp0(propertyName, "RegisteredStatusNotifierItems") == 0) {
        GVariantBuilder items;
        g_variant_builder_init(&items, G_VARIANT_TYPE("as"));
        // registered() takes the lock itself, so none is held here.
        for (const std::string& item : static_cast<FakeStatusWatcher*>(watcher)->registered()) {
            g_variant_builder_add(&items, "s", item.c_str());
        }
        return g_variant_builder_end(&items);
    }
    if (g_strcmp0(propertyName, "IsStatusNotifierHostRegistered") == 0) {
        return g_variant_new_boolean(TRUE);
    }
    // Any other property, in practice ProtocolVersion, reads as 0.
    return g_variant_new_int32(0);
}

}  // namespace tests::fakes

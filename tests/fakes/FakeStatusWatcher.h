#pragma once

#include <gio/gio.h>

#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tests::fakes {

/// The desktop session's tray watcher on the session bus
/// ($DBUS_SESSION_BUS_ADDRESS), served from a thread and a main context of
/// its own, as the real one runs in another process: an item may call it
/// synchronously from the thread the test runs on.
class FakeStatusWatcher {
public:
    ~FakeStatusWatcher();

    /// Owns the watcher's name on a new connection, so each start is a new
    /// owner. False when the name could not be taken.
    bool start();

    /// Leaves the bus; the name goes with the connection. Nothing when not started.
    void stop();

    /// The services registered with this start, in order.
    std::vector<std::string> registered() const;

private:
    static void onMethodCall(GDBusConnection* connection, const gchar* sender,
                             const gchar* objectPath, const gchar* interfaceName,
                             const gchar* methodName, GVariant* parameters,
                             GDBusMethodInvocation* invocation, gpointer watcher);
    static GVariant* onGetProperty(GDBusConnection* connection, const gchar* sender,
                                   const gchar* objectPath, const gchar* interfaceName,
                                   const gchar* propertyName, GError** error, gpointer watcher);
    void serve(std::promise<bool>& started);

    std::thread _thread;
    GMainContext* _context = nullptr;  // owned by the thread
    GMainLoop* _loop = nullptr;        // owned by the thread
    mutable std::mutex _mutex;
    std::vector<std::string> _registered;  // guarded by _mutex
};

}  // namespace tests::fakes

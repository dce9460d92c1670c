#pragma once

#include <gio/gio.h>

#include <cstdint>
#include <string>

#include "platform/glib/GLibHolders.h"
#include "windows/window/WindowManager.h"
#include "windows/window/statusarea/StatusArea2.h"

namespace windows::window::statusarea {

/// StatusArea2 as an item of the tray protocol on the session bus: the icon
/// is an object that the watcher of the desktop session registers and its
/// tray hosts draw. The item's methods reach the window through
/// `windowManager.postMessage` (Activate as the left button, ContextMenu and
/// SecondaryActivate as the right one), so the window gets them on the
/// user-interface thread after the host has its answer; a new owner of the
/// watcher's name reaches it as TASKBAR_CREATED. Calls from the bus run on
/// the main context the icon was first added on. The window manager, the
/// window and the icon are not owned.
class StatusArea2Impl : public StatusArea2 {
public:
    /// How long one call on the bus may take in add and remove: the user
    /// waits for it, and a watcher that does not answer runs no tray anyway.
    static constexpr int BUS_TIMEOUT_MILLISECONDS = 3000;
    /// The item's Id for the tray hosts, which keep their settings per Id.
    static constexpr const char* ITEM_ID = "zorbel-spam-filter";
    /// The first line of a failure of add and of remove.
    static constexpr const char* ADD_HEADLINE =
        "Error when adding the icon in the taskbar notification area (system tray).\n";
    static constexpr const char* REMOVE_HEADLINE =
        "Error when removing the icon in the taskbar notification area (system tray).\n";
    /// The system text of an add when nobody owns WATCHER_NAME.
    static constexpr const char* NO_WATCHER_TEXT =
        "No tray runs on this desktop: no program owns org.kde.StatusNotifierWatcher on the "
        "session bus.";

    /// Registers TASKBAR_CREATED (and throws RegisterMessageException where
    /// registerWindowMessage does); the bus is not touched before add.
    StatusArea2Impl(std::int32_t iconId, std::uint32_t message, std::string tooltip,
                    WindowManager& windowManager);
    /// Leaves the bus, which takes the icon away.
    ~StatusArea2Impl() override;

    StatusArea2Impl(const StatusArea2Impl&) = delete;
    StatusArea2Impl& operator=(const StatusArea2Impl&) = delete;

    void setWindowAndIcon(WindowHandle window, const StatusIcon* icon) override;
    bool isShown() override;
    void add() override;
    void remove() override;

    /// The item's name on the bus: ITEM_NAME_PREFIX, the process id, "-" and the icon id.
    const std::string& busName() const { return _busName; }

private:
    static const GDBusInterfaceVTable* itemVTable();
    static void onMethodCall(GDBusConnection* connection, const gchar* sender,
                             const gchar* objectPath, const gchar* interfaceName,
                             const gchar* methodName, GVariant* parameters,
                             GDBusMethodInvocation* invocation, gpointer area);
    static GVariant* onGetProperty(GDBusConnection* connection, const gchar* sender,
                                   const gchar* objectPath, const gchar* interfaceName,
                                   const gchar* propertyName, GError** error, gpointer area);
    static void onWatcherAppeared(GDBusConnection* connection, const gchar* name,
                                  const gchar* owner, gpointer area);
    static void onWatcherVanished(GDBusConnection* connection, const gchar* name, gpointer area);

    /// Each throws StatusAreaException under `headline` when the bus refuses.
    void connect(const char* headline);
    void publish(const char* headline);
    std::string watcherOwner(const char* headline);
    platform::glib::Variant callBus(const char* headline, const char* destination, const char* path,
                                    const char* interface, const char* method, GVariant* parameters,
                                    const GVariantType* replyType);
    [[noreturn]] void fail(const char* headline, int code, const std::string& text) const;
    [[noreturn]] void fail(const char* headline, const GError* error) const;

    /// Leaves the bus: no watch, no object, no name, no connection.
    void disconnect();
    void postClick(std::intptr_t mouseMessage);
    GVariant* property(const std::string& name) const;

    const std::int32_t _iconId;
    const std::uint32_t _message;
    const std::string _tooltip;
    WindowManager& _windowManager;
    const std::uint32_t _taskbarCreated;
    const std::string _busName;
    WindowHandle _window = 0;
    const StatusIcon* _icon = nullptr;  // borrowed
    platform::glib::ObjectRef<GDBusConnection> _connection;
    guint _objectId = 0;
    bool _ownsName = false;
    guint _watchId = 0;
    /// The unique bus name of the watcher last seen; empty while none runs.
    std::string _knownWatcher;
    /// The unique bus name of the watcher that took the icon; empty if none did.
    std::string _registeredWith;
};

}  // namespace windows::window::statusarea

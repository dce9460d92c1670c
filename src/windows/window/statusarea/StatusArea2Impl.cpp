/*
 * Publishes the tray icon as an item on a private session-bus connection and turns bus traffic
 * into window messages. add connects, registers the item object, takes the item's bus name, starts
 * watching the watcher's name and registers the item with the current watcher; remove and
 * disconnect undo these steps. Two strings tie the state together: _knownWatcher is the watcher
 * owner last seen, so only a different owner posts TASKBAR_CREATED, and _registeredWith is the
 * owner that accepted the item, which isShown compares with the current owner. Bus failures become
 * StatusAreaException through fail, whose text carries the headline, error code, window, icon, ids
 * and operating system name.
 */
#include "windows/window/statusarea/StatusArea2Impl.h"

#include <unistd.h>

#include <sstream>
#include <utility>

#include "exceptions/Assertion.h"
#include "platform/errorresources/ForeignErrorText.h"
#include "windows/info/InfoHelper.h"
#include "windows/window/RegisterWindowMessage.h"
#include "windows/window/statusarea/ItemProperties.h"
#include "windows/window/statusarea/StatusAreaException.h"
#include "windows/window/statusarea/StatusNotifierProtocol.h"
#include "windows/window/statusarea/TrayMessages.h"

namespace windows::window::statusarea {

namespace {

/// The call that failure reports have always named.
constexpr const char* SYSTEM_CALL = "Shell_NotifyIcon";

/// Replies of the bus to RequestName: the name is ours now, or was already.
constexpr guint32 NAME_PRIMARY_OWNER = 1;
// A reply code, not a flag: it shares the value 4 with NAME_DO_NOT_QUEUE below, but the two are
// never compared with each other.
constexpr guint32 NAME_ALREADY_OWNER = 4;
/// RequestName flag: fail at once rather than queue behind another owner.
constexpr guint32 NAME_DO_NOT_QUEUE = 4;

// Formats an address through the stream's pointer output; used for the window handle and the icon
// in failure reports.
std::string printedPointer(const void* pointer) {
    std::ostringstream text;
    text << pointer;
    return text.str();
}

/// A failure report must not fail itself.
std::string osName() {
    try {
        return windows::info::InfoHelper::getOsName();
    } catch (...) {
        return "not set";
    }
}

// Returns the first and, in ITEM_INTROSPECTION, only interface of the parsed description; the
// parse runs once, on the first call, under the language's one-time initialisation of local
// statics.
GDBusInterfaceInfo* itemInterface() {
    // Parsed once and kept to the end: the bus may call on the item until then.
    static GDBusNodeInfo* const node = g_dbus_node_info_new_for_xml(ITEM_INTROSPECTION, nullptr);
    return node->interfaces[0];
}

}  // namespace

// The bus name is unique per process and icon: with process id 4711 and icon id 5 it is
// ITEM_NAME_PREFIX followed by "4711-5". TASKBAR_CREATED is registered by the same name the
// dispatcher uses.
StatusArea2Impl::StatusArea2Impl(std::int32_t iconId, std::uint32_t message, std::string tooltip,
                                 WindowManager& windowManager)
    : _iconId(iconId),
      _message(message),
      _tooltip(std::move(tooltip)),
      _windowManager(windowManager),
      _taskbarCreated(registerWindowMessage(TASKBAR_CREATED)),
      _busName(ITEM_NAME_PREFIX + std::to_string(::getpid()) + "-" + std::to_string(iconId)) {}

// remove keeps the connection open for a later add; only here and in connect is the connection
// closed.
StatusArea2Impl::~StatusArea2Impl() { disconnect(); }

void StatusArea2Impl::setWindowAndIcon(WindowHandle window, const StatusIcon* icon) {
    ZS_ASSERT(_window == 0, "_window == 0");
    ZS_ASSERT(_icon == nullptr, "_icon == 0");
    ZS_ASSERT(window != 0, "window != 0");
    ZS_ASSERT(icon != nullptr, "icon != 0");
    _window = window;
    _icon = icon;
}

bool StatusArea2Impl::isShown() {
    ZS_ASSERT(_window != 0, "_window != 0");
    ZS_ASSERT(_icon != nullptr, "_icon != 0");
    // Without an open connection or a registration there is nothing to ask the bus, so false comes
    // without a call.
    if (!_connection || g_dbus_connection_is_closed(_connection.get()) || _registeredWith.empty()) {
        return false;
    }
    try {
        // A watcher restarted since add has a new unique name, so a registration with the old one
        // no longer counts; a failed query (no watcher, timeout) also reads as not shown, which
        // keeps isShown from throwing.
        return watcherOwner(ADD_HEADLINE) == _registeredWith;
    } catch (const StatusAreaException&) {
        return false;
    }
}

void StatusArea2Impl::add() {
    ZS_ASSERT(_window != 0, "_window != 0");
    ZS_ASSERT(_icon != nullptr, "_icon != 0");
    // Each step is skipped when already done: connect keeps an open connection, and publish keeps
    // a registered object and an owned name, so add can run again after TASKBAR_CREATED.
    connect(ADD_HEADLINE);
    publish(ADD_HEADLINE);
    // The appeared callback is delivered through the main context, not during this call, so it
    // runs after _knownWatcher is set below and, for the watcher already there, matches it and
    // posts nothing.
    if (_watchId == 0) {
        // From now on a watcher that appears anew is TASKBAR_CREATED; one
        // that is there when add asks below is not.
        _watchId = g_bus_watch_name_on_connection(
            _connection.get(), WATCHER_NAME, G_BUS_NAME_WATCHER_FLAGS_NONE,
            &StatusArea2Impl::onWatcherAppeared, &StatusArea2Impl::onWatcherVanished, this,
            nullptr);
    }
    // Cleared first so that a throw from either bus call below leaves isShown false.
    _registeredWith.clear();
    // Throws with NO_WATCHER_TEXT when no program owns the watcher's name; the object and name
    // stay published for a later add.
    _knownWatcher = watcherOwner(ADD_HEADLINE);
    // Addressed to the owner just asked, so the icon cannot go to a watcher
    // that replaced it meanwhile without a TASKBAR_CREATED for the new one.
    callBus(ADD_HEADLINE, _knownWatcher.c_str(), WATCHER_PATH, WATCHER_INTERFACE,
            WATCHER_REGISTER_ITEM, g_variant_new("(s)", _busName.c_str()), nullptr);
    // Set only after the watcher answered RegisterStatusNotifierItem without error.
    _registeredWith = _knownWatcher;
}

void StatusArea2Impl::remove() {
    ZS_ASSERT(_window != 0, "_window != 0");
    ZS_ASSERT(_icon != nullptr, "_icon != 0");
    // Before the first add there is no connection and nothing to undo.
    if (!_connection) {
        return;
    }
    // Unwatching first keeps a watcher that appears from here on from posting TASKBAR_CREATED.
    if (_watchId != 0) {
        g_bus_unwatch_name(_watchId);
        _watchId = 0;
    }
    _registeredWith.clear();
    _knownWatcher.clear();
    // Unregistered so the bus stops calling this instance's handlers; the connection itself stays
    // open for a later add.
    if (_objectId != 0) {
        g_dbus_connection_unregister_object(_connection.get(), _objectId);
        _objectId = 0;
    }
    // On a closed connection the name is already gone with the bus, so no call is made.
    if (_ownsName && !g_dbus_connection_is_closed(_connection.get())) {
        // The watcher forgets an item whose name goes.
        _ownsName = false;
        // _ownsName is cleared before the call, so if ReleaseName throws, a later add requests the
        // name again, which NAME_ALREADY_OWNER accepts.
        callBus(REMOVE_HEADLINE, BUS_NAME, BUS_PATH, BUS_INTERFACE, "ReleaseName",
                g_variant_new("(s)", _busName.c_str()), G_VARIANT_TYPE("(u)"));
    }
    // Also covers the closed-connection case, where the name went with the bus.
    _ownsName = false;
}

void StatusArea2Impl::connect(const char* headline) {
    // An open connection is reused as it stands, with whatever object and name it already holds.
    if (_connection && !g_dbus_connection_is_closed(_connection.get())) {
        return;
    }
    // A bus that went away took the name and the object with it.
    disconnect();
    // rawError serves both steps: the second runs only when the first gave an address, so at most
    // one step sets it.
    GError* rawError = nullptr;
    const platform::glib::OwnedString address(
        g_dbus_address_get_for_bus_sync(G_BUS_TYPE_SESSION, nullptr, &rawError));
    GDBusConnection* connection = nullptr;
    if (address) {
        // A connection of its own: the process's shared one may be closed or
        // replaced by others, and would end the process when the bus goes.
        connection = g_dbus_connection_new_for_address_sync(
            address.get(),
            static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                              G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
            nullptr, nullptr, &rawError);
    }
    // fail gets whichever step's error was set; with none, it reports code 0.
    const platform::glib::Error error(rawError);
    if (connection == nullptr) {
        fail(headline, error.get());
    }
    // Turned off so that losing the bus only closes this connection; the next add sees it closed
    // and reconnects.
    g_dbus_connection_set_exit_on_close(connection, FALSE);
    _connection.reset(connection);
}

void StatusArea2Impl::publish(const char* headline) {
    // Registered before the name is requested, so once the name is owned a call addressed to it
    // finds the item's object.
    if (_objectId == 0) {
        GError* rawError = nullptr;
        _objectId = g_dbus_connection_register_object(_connection.get(), ITEM_PATH, itemInterface(),
                                                      itemVTable(), this, nullptr, &rawError);
        const platform::glib::Error error(rawError);
        if (_objectId == 0) {
            fail(headline, error.get());
        }
    }
    if (!_ownsName) {
        // NAME_DO_NOT_QUEUE turns a name held elsewhere into an immediate refusal instead of a
        // wait in line.
        const platform::glib::Variant reply = callBus(
            headline, BUS_NAME, BUS_PATH, BUS_INTERFACE, "RequestName",
            g_variant_new("(su)", _busName.c_str(), NAME_DO_NOT_QUEUE), G_VARIANT_TYPE("(u)"));
        guint32 answer = 0;
        g_variant_get(reply.get(), "(u)", &answer);
        // NAME_ALREADY_OWNER also covers a retry after a failed ReleaseName; any other reply is
        // reported as the name being another program's, with the reply as the error code.
        if (answer != NAME_PRIMARY_OWNER && answer != NAME_ALREADY_OWNER) {
            fail(headline, static_cast<int>(answer),
                 "Another program owns the name " + _busName + " on the session bus.");
        }
        _ownsName = true;
    }
}

std::string StatusArea2Impl::watcherOwner(const char* headline) {
    GError* rawError = nullptr;
    // Asks the bus for the unique name that currently owns the watcher's well-known name; a
    // restarted watcher has a new one.
    const platform::glib::Variant reply(g_dbus_connection_call_sync(
        _connection.get(), BUS_NAME, BUS_PATH, BUS_INTERFACE, "GetNameOwner",
        g_variant_new("(s)", WATCHER_NAME), G_VARIANT_TYPE("(s)"), G_DBUS_CALL_FLAGS_NONE,
        BUS_TIMEOUT_MILLISECONDS, nullptr, &rawError));
    const platform::glib::Error error(rawError);
    if (!reply) {
        // No owner gets its own readable text; any other error keeps the bus's message.
        if (g_error_matches(error.get(), G_DBUS_ERROR, G_DBUS_ERROR_NAME_HAS_NO_OWNER)) {
            fail(headline, error->code, NO_WATCHER_TEXT);
        }
        fail(headline, error.get());
    }
    // The string borrowed with "&s" lives inside reply, so the return copies it into a std::string
    // before reply is released.
    const gchar* owner = nullptr;
    g_variant_get(reply.get(), "(&s)", &owner);
    return owner;
}

platform::glib::Variant StatusArea2Impl::callBus(const char* headline, const char* destination,
                                                 const char* path, const char* interface,
                                                 const char* method, GVariant* parameters,
                                                 const GVariantType* replyType) {
    GError* rawError = nullptr;
    // The call consumes the floating parameters variant; NO_AUTO_START makes an absent destination
    // fail rather than have the bus start a service. A null replyType accepts any reply, as for
    // RegisterStatusNotifierItem.
    platform::glib::Variant reply(g_dbus_connection_call_sync(
        _connection.get(), destination, path, interface, method, parameters, replyType,
        G_DBUS_CALL_FLAGS_NO_AUTO_START, BUS_TIMEOUT_MILLISECONDS, nullptr, &rawError));
    const platform::glib::Error error(rawError);
    if (!reply) {
        fail(headline, error.get());
    }
    return reply;
}

void StatusArea2Impl::fail(const char* headline, int code, const std::string& text) const {
    // Each part goes on its own line: headline, the call name reports have used, the code, the
    // window handle printed as an address, the icon address, both ids, the operating system name
    // and the system text.
    throw StatusAreaException(
        std::string(headline) + "Using system call '" + SYSTEM_CALL +
        "'.\nError code: " + std::to_string(code) + ".\n" + "Window: " +
        printedPointer(reinterpret_cast<const void*>(static_cast<std::uintptr_t>(_window))) +
        ".\n" + "Icon: " + printedPointer(_icon) + ".\n" + "iconId: " + std::to_string(_iconId) +
        ".\n" + "message: " + std::to_string(_message) + ".\n" + "OS: " + osName() + ".\n" +
        platform::errorresources::foreignErrorText(text));
}

void StatusArea2Impl::fail(const char* headline, const GError* error) const {
    // A failure without an error object is reported with code 0 and empty text; fail never
    // returns, so the dereference below is reached only with an error.
    if (error == nullptr) {
        fail(headline, 0, {});
    }
    // The bus's own error name stays in the text: it is what one searches for.
    fail(headline, error->code, error->message);
}

void StatusArea2Impl::disconnect() {
    // Called by connect and the destructor; each step is guarded, so with nothing set up it does
    // nothing.
    if (_watchId != 0) {
        g_bus_unwatch_name(_watchId);
        _watchId = 0;
    }
    if (_connection) {
        if (_objectId != 0) {
            g_dbus_connection_unregister_object(_connection.get(), _objectId);
        }
        // Closing gives up the name, which takes the icon from the tray.
        g_dbus_connection_close_sync(_connection.get(), nullptr, nullptr);
        _connection.reset();
    }
    // Reset even without a connection, so the next connect and publish start from nothing.
    _objectId = 0;
    _ownsName = false;
    _knownWatcher.clear();
    _registeredWith.clear();
}

void StatusArea2Impl::postClick(std::intptr_t mouseMessage) {
    // The icon id and mouse message arrive as wParam and lParam, the pair
    // TrayMessageDispatcherImpl checks to recognise a click.
    _windowManager.postMessage(_window, _message, static_cast<std::uintptr_t>(_iconId),
                               mouseMessage);
}

GVariant* StatusArea2Impl::property(const std::string& name) const {
    // Both are computed on each read, from the tooltip within its limit and the icon at that
    // moment; a missing icon gives an empty name.
    const std::string tooltip = shownTooltip(_tooltip);
    const std::string iconName = _icon != nullptr ? _icon->iconName() : std::string();
    if (name == "Category") {
        return g_variant_new_string("ApplicationStatus");
    }
    if (name == "Id") {
        return g_variant_new_string(ITEM_ID);
    }
    if (name == "Title") {
        return g_variant_new_string(tooltip.c_str());
    }
    if (name == "Status") {
        return g_variant_new_string("Active");
    }
    if (name == "WindowId") {
        return g_variant_new_int32(0);
    }
    if (name == "IconName") {
        return g_variant_new_string(iconName.c_str());
    }
    if (name == "IconPixmap") {
        // pixmapsVariant returns a floating value, which becomes the property's reply.
        return pixmapsVariant(_icon);
    }
    if (name == "ToolTip") {
        // The "@" takes the floating pixmaps value as the second field: icon name, pictures,
        // tooltip text, then an empty last string.
        return g_variant_new("(s@a(iiay)ss)", iconName.c_str(), pixmapsVariant(_icon),
                             tooltip.c_str(), "");
    }
    if (name == "ItemIsMenu") {
        return g_variant_new_boolean(FALSE);
    }
    // An unknown name yields null, which onGetProperty turns into an unknown-property error.
    return nullptr;
}

void StatusArea2Impl::onMethodCall(GDBusConnection*, const gchar*, const gchar*, const gchar*,
                                   const gchar* methodName, GVariant*,
                                   GDBusMethodInvocation* invocation, gpointer area) {
    // area is the instance passed as user data when the object was registered.
    auto& self = *static_cast<StatusArea2Impl*>(area);
    const std::string method = methodName;
    // Nothing may unwind into the bus library, which is C.
    try {
        // Scroll and any other method post nothing and still get an empty success reply.
        if (method == "Activate") {
            self.postClick(MOUSE_LEFT_BUTTON_UP);
        } else if (method == "SecondaryActivate" || method == "ContextMenu") {
            // Hosts send ContextMenu for the right button and SecondaryActivate
            // for the middle one; the window knows a right click only.
            self.postClick(MOUSE_RIGHT_BUTTON_UP);
        }
    } catch (...) {
        // A post that throws is answered with a bus error instead of success.
        g_dbus_method_invocation_return_dbus_error(invocation, "org.freedesktop.DBus.Error.Failed",
                                                   "The click could not be passed on.");
        return;
    }
    // A null value gives the empty reply these methods declare.
    g_dbus_method_invocation_return_value(invocation, nullptr);
}

GVariant* StatusArea2Impl::onGetProperty(GDBusConnection*, const gchar*, const gchar*, const gchar*,
                                         const gchar* propertyName, GError** error, gpointer area) {
    try {
        GVariant* value = static_cast<const StatusArea2Impl*>(area)->property(propertyName);
        if (value == nullptr) {
            g_set_error(error, G_DBUS_ERROR, G_DBUS_ERROR_UNKNOWN_PROPERTY, "No property %s.",
                        propertyName);
        }
        return value;
    } catch (...) {
        // Any exception becomes a bus error rather than crossing into the C library.
        g_set_error(error, G_DBUS_ERROR, G_DBUS_ERROR_FAILED, "The property %s could not be read.",
                    propertyName);
        return nullptr;
    }
}

void StatusArea2Impl::onWatcherAppeared(GDBusConnection*, const gchar*, const gchar* owner,
                                        gpointer area) {
    auto& self = *static_cast<StatusArea2Impl*>(area);
    // Trace: add stored owner ":1.42", so the first callback for ":1.42" returns here; after a
    // restart the owner is ":1.57", which differs and posts TASKBAR_CREATED once.
    if (self._knownWatcher == owner) {
        return;
    }
    // A watcher that has not taken the icon yet: what a restarted taskbar was.
    self._knownWatcher = owner;
    try {
        // Sent with zero wParam and lParam; the dispatcher matches this message by its number
        // alone.
        self._windowManager.postMessage(self._window, self._taskbarCreated, 0, 0);
    } catch (...) {
        // Only memory can run out here; the next watcher tries again.
        self._knownWatcher.clear();
    }
}

void StatusArea2Impl::onWatcherVanished(GDBusConnection*, const gchar*, gpointer area) {
    // Forgetting the owner makes whichever watcher appears next post TASKBAR_CREATED.
    static_cast<StatusArea2Impl*>(area)->_knownWatcher.clear();
}

const GDBusInterfaceVTable* StatusArea2Impl::itemVTable() {
    // Static so it outlives every registration; the null setter leaves all properties read-only.
    static const GDBusInterfaceVTable table{
        &StatusArea2Impl::onMethodCall, &StatusArea2Impl::onGetProperty, nullptr, {}};
    return &table;
}

}  // namespace windows::window::statusarea

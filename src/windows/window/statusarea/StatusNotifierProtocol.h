#pragma once

namespace windows::window::statusarea {

// The tray protocol of today's desktops: each icon is an object on the
// session bus that a watcher collects and the tray hosts draw.

/// The watcher: one per desktop session; whoever owns the name runs the tray.
inline constexpr const char* WATCHER_NAME = "org.kde.StatusNotifierWatcher";
inline constexpr const char* WATCHER_PATH = "/StatusNotifierWatcher";
inline constexpr const char* WATCHER_INTERFACE = "org.kde.StatusNotifierWatcher";
inline constexpr const char* WATCHER_REGISTER_ITEM = "RegisterStatusNotifierItem";

/// An item: its object, its interface, and the prefix of its bus name,
/// which goes on with the process id and the icon id.
inline constexpr const char* ITEM_PATH = "/StatusNotifierItem";
inline constexpr const char* ITEM_INTERFACE = "org.kde.StatusNotifierItem";
inline constexpr const char* ITEM_NAME_PREFIX = "org.kde.StatusNotifierItem-";

/// What the item offers. It has no menu object, so a host asks for the menu
/// with ContextMenu, which the window gets as a right click.
inline constexpr const char* ITEM_INTROSPECTION = R"xml(<node>
  <interface name="org.kde.StatusNotifierItem">
    <property name="Category" type="s" access="read"/>
    <property name="Id" type="s" access="read"/>
    <property name="Title" type="s" access="read"/>
    <property name="Status" type="s" access="read"/>
    <property name="WindowId" type="i" access="read"/>
    <property name="IconName" type="s" access="read"/>
    <property name="IconPixmap" type="a(iiay)" access="read"/>
    <property name="ToolTip" type="(sa(iiay)ss)" access="read"/>
    <property name="ItemIsMenu" type="b" access="read"/>
    <method name="Activate"><arg name="x" type="i" direction="in"/><arg name="y" type="i" direction="in"/></method>
    <method name="SecondaryActivate"><arg name="x" type="i" direction="in"/><arg name="y" type="i" direction="in"/></method>
    <method name="ContextMenu"><arg name="x" type="i" direction="in"/><arg name="y" type="i" direction="in"/></method>
    <method name="Scroll"><arg name="delta" type="i" direction="in"/><arg name="orientation" type="s" direction="in"/></method>
  </interface>
</node>)xml";

/// The message bus itself.
inline constexpr const char* BUS_NAME = "org.freedesktop.DBus";
inline constexpr const char* BUS_PATH = "/org/freedesktop/DBus";
inline constexpr const char* BUS_INTERFACE = "org.freedesktop.DBus";

}  // namespace windows::window::statusarea

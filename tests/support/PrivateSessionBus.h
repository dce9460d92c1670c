#pragma once

#include <gio/gio.h>

namespace tests::support {

/// A session bus of the test's own (a dbus-daemon that GIO starts, with no
/// display needed): DBUS_SESSION_BUS_ADDRESS names it while the object lives.
class PrivateSessionBus {
public:
    PrivateSessionBus();
    ~PrivateSessionBus();

    PrivateSessionBus(const PrivateSessionBus&) = delete;
    PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;

private:
    GTestDBus* _bus;  // owned
};

}  // namespace tests::support

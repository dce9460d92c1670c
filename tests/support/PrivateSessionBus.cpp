/*
 * Starts a private GIO test bus when constructed, then stops and releases it when destroyed.
 */
#include "support/PrivateSessionBus.h"

namespace tests::support {

PrivateSessionBus::PrivateSessionBus() : _bus(g_test_dbus_new(G_TEST_DBUS_NONE)) {
    g_test_dbus_up(_bus);
}

PrivateSessionBus::~PrivateSessionBus() {
    g_test_dbus_down(_bus);
    g_object_unref(_bus);
}

}  // namespace tests::support

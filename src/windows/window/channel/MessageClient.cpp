/*
 * Defines the MessageClient interface's virtual destructor out of line.
 */
#include "windows/window/channel/MessageClient.h"

namespace windows::window::channel {

MessageClient::~MessageClient() = default;

}  // namespace windows::window::channel

/*
 * Defines the virtual destructor of the abstract Message interface out of line.
 */
#include "windows/com/message/Message.h"

namespace windows::com::message {

Message::~Message() = default;

}  // namespace windows::com::message

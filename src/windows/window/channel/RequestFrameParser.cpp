/*
 * Defines the RequestFrameParser interface's virtual destructor out of line.
 */
#include "windows/window/channel/RequestFrameParser.h"

namespace windows::window::channel {

RequestFrameParser::~RequestFrameParser() = default;

}  // namespace windows::window::channel

/*
 * Builds the length-prefixed WM_COPYDATA block of a classification request.
 */
#include "windows/window/channel/ClassificationRequest.h"

namespace windows::window::channel {

std::string classificationBlock(std::string_view message) {
    std::string block;
    block.reserve(sizeof(std::uint32_t) + message.size());
    // A 5-byte message gives a 9-byte block.
    appendLittleEndian(block, message.size(), sizeof(std::uint32_t));
    block.append(message);
    return block;
}

}  // namespace windows::window::channel

// Feeds arbitrary bytes to the parser of the request frames that other
// processes send the program's windows, in pieces whose size the first byte
// chooses, as they would come off a socket. A frame the parser takes must
// encode back to exactly the bytes it took, and it never asks for more.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "windows/window/channel/RequestFrameParserImpl.h"

using namespace windows::window::channel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::size_t piece = data[0] % 64 + 1;
    const char* bytes = reinterpret_cast<const char*>(data + 1);
    const std::size_t length = size - 1;

    RequestFrameParserImpl parser;
    std::size_t taken = 0;
    while (taken < length && parser.state() == FrameState::Incomplete) {
        const std::span<char> space = parser.freeSpace();
        if (space.empty()) {
            std::abort();  // an incomplete frame always has room for the next byte
        }
        const std::size_t count = std::min({piece, space.size(), length - taken});
        std::memcpy(space.data(), bytes + taken, count);
        parser.advance(count);
        taken += count;
    }
    if (parser.state() == FrameState::Complete) {
        const RequestFrame& request = parser.request();
        const std::string again =
            encodeRequestHead(request) + std::string(request.data, request.data + request.cbData);
        if (request.cbData > MAX_COPY_DATA_BYTES || again != std::string(bytes, taken)) {
            std::abort();
        }
    }
    return 0;
}

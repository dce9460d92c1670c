#pragma once

#include <span>

#include "windows/window/channel/WireFormat.h"

namespace windows::window::channel {

/// How far a request has come.
enum class FrameState {
    Incomplete,  ///< more bytes are needed
    Complete,    ///< request() holds the request; further bytes are not wanted
    Refused,     ///< the bytes are no request this program takes; drop the connection
};

/// Reads one request frame as its bytes arrive, in pieces of any size, and
/// refuses it as soon as its header shows it is not one this program takes:
/// a wrong magic; a body length that disagrees with the message or with
/// cbData; cbData above MAX_COPY_DATA_BYTES; a system message (below WM_USER)
/// other than WM_COPYDATA. Room for the data is taken only once the header
/// has passed, and never more than cbData.
class RequestFrameParser {
public:
    virtual ~RequestFrameParser();

    /// Where the next bytes go: never empty while the frame is Incomplete,
    /// empty once it is Complete or Refused. Never larger than what the frame
    /// still lacks, so a reader never takes bytes beyond the frame.
    virtual std::span<char> freeSpace() = 0;

    /// Takes the first `count` bytes of freeSpace() as received; a count
    /// beyond freeSpace() is cut to it.
    virtual void advance(std::size_t count) = 0;

    virtual FrameState state() const = 0;

    /// The request once Complete; its data lives as long as the parser.
    virtual const RequestFrame& request() const = 0;
};

}  // namespace windows::window::channel

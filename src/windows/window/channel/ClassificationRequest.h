#pragma once

#include <string>
#include <string_view>

namespace windows::window::channel {

/// The WM_COPYDATA block of a classification request to the main window:
/// the message's length as 32 bits, little-endian, then its bytes. Every
/// mail client (the pipe client, the POP3 proxy) builds it here, so the
/// window sees one format. The caller keeps the message within
/// MAX_COPY_DATA_BYTES minus the four bytes of the length.
std::string classificationBlock(std::string_view message);

}  // namespace windows::window::channel

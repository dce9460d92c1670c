#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tools::pipe {

/// How moving bytes between descriptors ended: 0, or the errno of the first
/// read or write that failed, and which side it was.
struct StreamResult {
    enum class Side { None, Input, Output };
    Side side = Side::None;
    int error = 0;

    bool ok() const { return side == Side::None; }
};

/// Appends what `input` holds until its end, or until `into` has grown by
/// `limit` bytes, whichever comes first. Interrupted reads are resumed.
StreamResult readUpTo(int input, std::string& into, std::size_t limit);

/// Writes every piece, in order, to `output`; short and interrupted writes are
/// resumed. Needs SIGPIPE ignored to report a closed pipe as EPIPE.
StreamResult writeAll(int output, const std::vector<std::string_view>& pieces);

/// Copies what is left of `input` to `output`, in pieces of a fixed size, so
/// that a message of any size passes without being held in memory.
StreamResult copyRest(int input, int output);

}  // namespace tools::pipe

#pragma once

#include <cstdint>
#include <string>

namespace windows::window::channel {

/// How a request to a window of the program ended. Only Answered carries a
/// result; in every other case a mail client passes the message on untouched.
enum class ReplyKind {
    Answered,   ///< the window procedure's result arrived
    NoProgram,  ///< no window listens under that name: no folder, no socket, nobody accepting
    TimedOut,   ///< connecting, sending or waiting for the reply took longer than allowed
    NoVerdict,  ///< the window refused the request or could not handle it
    Failed,     ///< the channel cannot be used safely or at all (see the detail)
};

/// The end of one request.
struct ClientReply {
    ReplyKind kind = ReplyKind::Failed;
    std::int64_t result = 0;  ///< the window procedure's result when Answered, else 0
    std::string detail;       ///< for everything but Answered: what happened, one sentence
};

}  // namespace windows::window::channel

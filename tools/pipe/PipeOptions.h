#pragma once

#include <string>
#include <vector>

#include "windows/window/channel/ClientTimeouts.h"

namespace tools::pipe {

/// The pipe client's own name: a separate small program, so that a mail
/// delivery program starting it once per message loads no more than it needs.
inline constexpr const char* PIPE_PROGRAM = "zorbel-spam-pipe";

/// The pipe client's command line: [--timeout S] or --help.
struct PipeOptions {
    /// The longest --timeout: a day; a mail delivery program waiting longer
    /// for one message has been forgotten.
    static constexpr double MAX_TIMEOUT_SECONDS = 86400;

    /// `reply` is the wait for the verdict: S seconds, or the client's
    /// default, which leaves the user minutes to answer the training dialog.
    /// `transfer` (connecting, sending) is never longer than that either.
    windows::window::channel::ClientTimeouts timeouts;
    bool help = false;
    /// Empty, or what is wrong with the words: one sentence.
    std::string problem;
};

/// Reads the words after the program's name. S is a number of seconds above
/// 0 and at most MAX_TIMEOUT_SECONDS, with a fraction if wanted ("0.5").
PipeOptions parsePipeOptions(const std::vector<std::string>& words);

}  // namespace tools::pipe

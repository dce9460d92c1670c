#pragma once

#include <string>

namespace tools::pipe {

/// How one message went through the filter.
enum class PipeVerdict {
    Spam,          ///< written out tagged
    NotSpam,       ///< written out unchanged
    NoVerdict,     ///< written out unchanged: no program, no answer in time, refused, too large
    InputFailed,   ///< the message could not be read; nothing was written
    OutputFailed,  ///< the message could not be written out whole
};

struct PipeOutcome {
    PipeVerdict verdict = PipeVerdict::NoVerdict;
    std::string detail;  ///< for all but Spam and NotSpam: what happened, one sentence
};

/// The status when the message could not be read or written whole: the
/// "temporary failure" of sysexits.h, on which mail delivery programs keep
/// the message and try again later.
inline constexpr int EXIT_TEMPORARY_FAILURE = 75;

/// The exit status of the pipe client for a verdict: 0 spam, 1 not spam,
/// 3 no verdict, EXIT_TEMPORARY_FAILURE when reading or writing failed. A
/// mail delivery program that takes only 0 as success delivers its own copy
/// of the message for the others; none is ever 0 without the whole message
/// written out.
int exitStatus(PipeVerdict verdict);

/// Passes one message through the running program's classification: reads
/// it from one descriptor to its end, asks the main window, and writes it to
/// the other descriptor, tagged when the answer is spam, byte for byte as it
/// came otherwise. Whatever the program does, a message that could be read
/// is written out.
class PipeFilter {
public:
    virtual ~PipeFilter();

    virtual PipeOutcome filter(int input, int output) = 0;
};

}  // namespace tools::pipe

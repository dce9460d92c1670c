#pragma once

#include <string_view>

namespace products::zezuridozu::filter {

/// What became of one classification request.
enum class Verdict {
    Spam,
    NotSpam,
    None,  ///< no program, no answer in time, refused, or an answer other than 2 or 1
};

/// Asks the program whether a message is spam.
class VerdictSource {
public:
    virtual ~VerdictSource();

    /// The verdict on `message` (raw bytes, CR LF as the server sent them).
    /// Waits at most the time it was set up with; never throws.
    virtual Verdict judge(std::string_view message) = 0;
};

}  // namespace products::zezuridozu::filter

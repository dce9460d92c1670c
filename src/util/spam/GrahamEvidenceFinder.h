#pragma once

#include <string>
#include <vector>

#include "util/spam/Evidence.h"

namespace util::spam {

/// Gives every token of a message a smoothed spam probability and keeps the
/// most telling ones.
class GrahamEvidenceFinder {
public:
    virtual ~GrahamEvidenceFinder();

    /// The kept features of `parsedMessage` (one per token occurrence before
    /// the cut), most telling first, with the unseen ratio and the maturity.
    /// Both stores must hold a message; otherwise it asserts
    /// "numberGoodMessages > 0" / "numberSpamMessages > 0" and gives no features.
    virtual Evidence findEvidence(const std::vector<std::string>& parsedMessage) const = 0;
};

}  // namespace util::spam

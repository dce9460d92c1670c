#pragma once

#include <string>
#include <vector>

#include "util/spam/AnalysisResult.h"

namespace util::spam {

/// Combines the evidence of a message into one spam probability.
class BayersianSpamAnalyser {
public:
    virtual ~BayersianSpamAnalyser();

    /// The combined probability of `parsedMessage`, with the evidence when
    /// `withEvidence`. An empty message asserts "parsedMessage.size() > 0"
    /// and gives 0.5. Both stores must hold a message (the caller checks).
    virtual AnalysisResult analyse(const std::vector<std::string>& parsedMessage,
                                   bool withEvidence) const = 0;
};

}  // namespace util::spam

#pragma once

#include "util/spam/Evidence.h"

namespace util::spam {

/// The analyser's result: the combined spam probability and, when asked
/// for, the evidence it rests on.
class AnalysisResult {
public:
    AnalysisResult(bool hasEvidence, double probability, Evidence evidence);

    bool hasEvidence() const { return _hasEvidence; }
    double getProbability() const { return _probability; }

    /// The evidence; asserts "_hasEvidence" when it was not asked for (and
    /// then gives an empty one).
    const Evidence& getEvidence() const;

private:
    bool _hasEvidence;
    double _probability;
    Evidence _evidence;
};

}  // namespace util::spam

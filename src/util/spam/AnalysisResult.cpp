/*
 * Holds an analysis result whose evidence is moved in at construction; reading the evidence
 * asserts that it was requested.
 */
#include "util/spam/AnalysisResult.h"

#include <utility>

#include "exceptions/Assertion.h"

namespace util::spam {

AnalysisResult::AnalysisResult(bool hasEvidence, double probability, Evidence evidence)
    : _hasEvidence(hasEvidence), _probability(probability), _evidence(std::move(evidence)) {}

const Evidence& AnalysisResult::getEvidence() const {
    ZS_ASSERT(_hasEvidence, "_hasEvidence");
    return _evidence;
}

}  // namespace util::spam

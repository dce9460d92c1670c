#pragma once

#include "util/spam/GrahamEvidenceFinder.h"
#include "util/spam/SpamTokenDatabases.h"

namespace util::spam {

/// GrahamEvidenceFinder with Robinson's smoothing over the two token stores.
class GrahamEvidenceFinderImpl : public GrahamEvidenceFinder {
public:
    /// The stores are not owned. `strength` is Robinson's s, and
    /// `assumedProbability` his x.
    GrahamEvidenceFinderImpl(const SpamTokenDatabases& tokenDatabases, double strength,
                             double assumedProbability);

    GrahamEvidenceFinderImpl(const GrahamEvidenceFinderImpl&) = delete;
    GrahamEvidenceFinderImpl& operator=(const GrahamEvidenceFinderImpl&) = delete;

    Evidence findEvidence(const std::vector<std::string>& parsedMessage) const override;

private:
    const SpamTokenDatabases& _tokenDatabases;
    double _strength;
    double _assumedProbability;
};

}  // namespace util::spam

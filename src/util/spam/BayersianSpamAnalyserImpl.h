/*
 * Declares the analyser that gets a message's features from the referenced evidence finder and
 * combines them into one probability.
 */
#pragma once

#include "util/spam/BayersianSpamAnalyser.h"
#include "util/spam/GrahamEvidenceFinder.h"

namespace util::spam {

/// BayersianSpamAnalyser with Robinson's geometric-mean combination.
class BayersianSpamAnalyserImpl : public BayersianSpamAnalyser {
public:
    /// The finder is not owned.
    explicit BayersianSpamAnalyserImpl(const GrahamEvidenceFinder& evidenceFinder);

    BayersianSpamAnalyserImpl(const BayersianSpamAnalyserImpl&) = delete;
    BayersianSpamAnalyserImpl& operator=(const BayersianSpamAnalyserImpl&) = delete;

    AnalysisResult analyse(const std::vector<std::string>& parsedMessage,
                           bool withEvidence) const override;

private:
    // This is a reference, so the finder given to the constructor must outlive this analyser.
    const GrahamEvidenceFinder& _evidenceFinder;
};

}  // namespace util::spam

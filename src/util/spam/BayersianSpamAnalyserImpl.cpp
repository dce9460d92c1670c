#include "util/spam/BayersianSpamAnalyserImpl.h"

#include <cmath>
#include <utility>

#include "exceptions/Assertion.h"

namespace util::spam {

BayersianSpamAnalyser::~BayersianSpamAnalyser() = default;

namespace {

constexpr double NEUTRAL_PROBABILITY = 0.5;

/// Robinson's geometric-mean combination of the kept probabilities f1..fn:
///   S = f1 ... fn,  H = (1 - f1) ... (1 - fn)
///   P = 1 - H^(1/n),  Q = 1 - S^(1/n)
///   I = (1 + (P - Q) / (P + Q)) / 2
/// The products are formed directly; one that underflows to 0 has root 0.
double combine(const std::vector<Feature>& features) {
    if (features.empty()) {
        return NEUTRAL_PROBABILITY;
    }
    double S = 1.0;
    double H = 1.0;
    for (const Feature& feature : features) {
        S *= feature.robinsonProbability;
        H *= 1.0 - feature.robinsonProbability;
    }
    const double root = 1.0 / static_cast<double>(features.size());
    const double P = 1.0 - std::pow(H, root);
    const double Q = 1.0 - std::pow(S, root);
    return (1.0 + (P - Q) / (P + Q)) / 2.0;
}

}  // namespace

BayersianSpamAnalyserImpl::BayersianSpamAnalyserImpl(const GrahamEvidenceFinder& evidenceFinder)
    : _evidenceFinder(evidenceFinder) {}

AnalysisResult BayersianSpamAnalyserImpl::analyse(const std::vector<std::string>& parsedMessage,
                                                  bool withEvidence) const {
    ZS_ASSERT(!parsedMessage.empty(), "parsedMessage.size() > 0");
    Evidence evidence = _evidenceFinder.findEvidence(parsedMessage);
    const double robinsonProbability = combine(evidence.features);
    ZS_ASSERT(robinsonProbability >= 0.0 && robinsonProbability <= 1.0,
              "robinsonProbability >= 0.0 && robinsonProbability <= 1.0");
    return AnalysisResult(withEvidence, robinsonProbability,
                          withEvidence ? std::move(evidence) : Evidence{});
}

}  // namespace util::spam

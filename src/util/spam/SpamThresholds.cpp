/*
 * Turns a sensitivity mode and the good and spam message counts into the spam threshold S and the
 * band of uncertain probabilities, then classifies or rescales probabilities against it. forStores
 * fills the three fields, and categorize and displayedValue only read them.
 */
#include "util/spam/SpamThresholds.h"

#include <algorithm>

#include "exceptions/Assertion.h"

namespace util::spam {

namespace {

/// Stretch of the good side of the displayed value: (0.5 - 0.35) maps to 0.5.
constexpr double GOOD_SIDE_STRETCH = 3.333333333333333;

// Modes 0 and 1 pick a threshold; any other mode, negative ones too, reaches the failing assertion
// and falls back to 0.75.
double spamThresholdOf(int sensitivityMode) {
    if (sensitivityMode == 0) {
        return LOW_SENSITIVITY_SPAM_THRESHOLD;
    }
    if (sensitivityMode == 1) {
        return HIGH_SENSITIVITY_SPAM_THRESHOLD;
    }
    ZS_ASSERT(sensitivityMode < SPAM_SENSITIVITY_MAX,
              "_spamSensitivityMode < AdvancedConstants::SPAM_SENSITIVITY_MAX");
    exceptions::assertionFailed("false", __FILE__, __LINE__);
    return HIGH_SENSITIVITY_SPAM_THRESHOLD;
}

}  // namespace

SpamThresholds SpamThresholds::forStores(std::uint32_t goodMessages, std::uint32_t spamMessages,
                                         int sensitivityMode) {
    const double S = spamThresholdOf(sensitivityMode);
    const double G = goodMessages;
    const double B = spamMessages;
    SpamThresholds thresholds{S, GOOD_THRESHOLD, S};
    // With S 0.75, G 20 and B 200 give v = max(0.1, 0.2) = 0.2 and tmin = 0.07, while G 200 and B
    // 20 give tmax = 0.75 + 0.8 * 0.25 = 0.95; equal counts keep the band at [0.35, S].
    if (G < B) {
        const double v = std::min(1.0, std::max(G / B, G / BALANCED_MESSAGE_COUNT));
        thresholds.tmin = GOOD_THRESHOLD * v;
        ZS_ASSERT(thresholds.tmin >= 0, "tmin >= 0");
        ZS_ASSERT(thresholds.tmin <= 0.5, "tmin <= 0.5");
    } else if (G > B) {
        const double v = std::min(1.0, std::max(B / G, B / BALANCED_MESSAGE_COUNT));
        thresholds.tmax = S + (1.0 - v) * (1.0 - S);
    }
    ZS_ASSERT(thresholds.tmax >= 0.5, "tmax >= 0.5");
    return thresholds;
}

SpamCategory SpamThresholds::categorize(double probability) const {
    if (probability > tmax) {
        return SpamCategory::Spam;
    }
    if (probability < tmin) {
        return SpamCategory::Good;
    }
    return SpamCategory::Uncertain;
}

double SpamThresholds::displayedValue(double probability) const {
    if (probability <= 0.5) {
        return 0.5 + (probability - 0.5) * GOOD_SIDE_STRETCH;
    }
    // With S 0.75, a probability of 0.625 shows as 0.5 + 0.125 * 0.5 / 0.25 = 0.75.
    return 0.5 + (probability - 0.5) * 0.5 / (spamThreshold - 0.5);
}

}  // namespace util::spam

#pragma once

#include <cstdint>

#include "util/spam/SpamCategory.h"

namespace util::spam {

/// Lower bound of the uncertain band while the stores are balanced.
inline constexpr double GOOD_THRESHOLD = 0.35;
/// Spam threshold of sensitivity mode 0 (fewer messages called spam).
inline constexpr double LOW_SENSITIVITY_SPAM_THRESHOLD = 0.85;
/// Spam threshold of sensitivity mode 1, the default.
inline constexpr double HIGH_SENSITIVITY_SPAM_THRESHOLD = 0.75;
/// Number of sensitivity modes; valid modes are below it.
inline constexpr int SPAM_SENSITIVITY_MAX = 2;
/// The smaller store stops widening the band once it holds this many messages.
inline constexpr double BALANCED_MESSAGE_COUNT = 100.0;

/// The spam threshold S of the sensitivity and the band [tmin, tmax] of
/// uncertain probabilities for the current store sizes.
struct SpamThresholds {
    double spamThreshold;
    double tmin;
    double tmax;

    /// S is 0.85 for mode 0 and 0.75 for mode 1; any other mode asserts
    /// (mode 2 or more first "_spamSensitivityMode <
    /// AdvancedConstants::SPAM_SENSITIVITY_MAX", then "false") and uses 0.75.
    /// The smaller store widens the band on its side: with G good and B spam
    /// messages and v = min(1, max(smaller / larger, smaller / 100)),
    /// G < B gives tmin = 0.35 v, G > B gives tmax = S + (1 - v)(1 - S).
    static SpamThresholds forStores(std::uint32_t goodMessages, std::uint32_t spamMessages,
                                    int sensitivityMode);

    /// Spam above tmax, good below tmin, uncertain otherwise (the bounds too).
    SpamCategory categorize(double probability) const;

    /// The value the training dialog shows for `probability`: 0.35 maps to 0,
    /// 0.5 to 0.5 and S to 1, linearly on each side of 0.5; it may leave [0, 1].
    double displayedValue(double probability) const;
};

}  // namespace util::spam

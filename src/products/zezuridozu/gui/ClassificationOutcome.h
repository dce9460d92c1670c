#pragma once

#include "util/spam/Evidence.h"
#include "util/spam/SpamThresholds.h"

namespace products::zezuridozu::gui {

/// Reply values of a classification request.
inline constexpr long REPLY_SPAM = 2;
inline constexpr long REPLY_NOT_SPAM = 1;

/// What the classification path concluded about one message.
struct ClassificationOutcome {
    double probability = 0.5;  ///< 0.5 while a store is empty
    util::spam::SpamCategory category = util::spam::SpamCategory::Uncertain;
    util::spam::SpamThresholds thresholds{};  ///< S, tmin and tmax it was judged by
    bool askedUser = false;                   ///< the training dialog was shown (and trained)
    bool verdictSpam = false;                 ///< the answer to the sender
    util::spam::Evidence evidence;            ///< kept features; empty while a store is empty

    /// REPLY_SPAM or REPLY_NOT_SPAM.
    long reply() const { return verdictSpam ? REPLY_SPAM : REPLY_NOT_SPAM; }
};

}  // namespace products::zezuridozu::gui

#pragma once

#include <string>
#include <vector>

#include "util/spam/BayersianSpamAnalyser.h"
#include "util/spam/Evidence.h"
#include "util/spam/SpamCategory.h"
#include "util/spam/SpamThresholds.h"
#include "util/spam/SpamTokenDatabases.h"

namespace util::spam {

/// What the stores say about one tokenised message.
struct TokenJudgement {
    SpamThresholds thresholds{};  ///< S, tmin and tmax of the store sizes and sensitivity
    double probability = 0.5;     ///< 0.5 while a store is empty
    SpamCategory category = SpamCategory::Uncertain;
    Evidence evidence;  ///< kept features, when asked for and the stores are ready
};

/// Thresholds from the store sizes and the sensitivity mode, the analyser's
/// probability once both stores hold a message (else 0.5), and the category.
TokenJudgement judgeTokens(const SpamTokenDatabases& databases,
                           const BayersianSpamAnalyser& analyser,
                           const std::vector<std::string>& tokens, int sensitivityMode,
                           bool withEvidence);

}  // namespace util::spam

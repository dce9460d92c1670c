/*
 * Judges one tokenised message. The thresholds always come from both stores' message counts and
 * the sensitivity mode. The analyser runs only when the databases report ready. The category is
 * derived from whatever probability results.
 */
#include "util/spam/TokenJudgement.h"

namespace util::spam {

TokenJudgement judgeTokens(const SpamTokenDatabases& databases,
                           const BayersianSpamAnalyser& analyser,
                           const std::vector<std::string>& tokens, int sensitivityMode,
                           bool withEvidence) {
    TokenJudgement judgement;
    judgement.thresholds =
        SpamThresholds::forStores(databases.getGoodTokens().getNumberOfMessages(),
                                  databases.getSpamTokens().getNumberOfMessages(), sensitivityMode);
    // Otherwise the probability keeps its default of 0.5, and evidence stays empty.
    if (databases.isReady()) {
        AnalysisResult result = analyser.analyse(tokens, withEvidence);
        judgement.probability = result.getProbability();
        if (withEvidence) {
            judgement.evidence = result.getEvidence();
        }
    }
    judgement.category = judgement.thresholds.categorize(judgement.probability);
    return judgement;
}

}  // namespace util::spam

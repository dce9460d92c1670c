#include "Judgement.h"

namespace tools {

Judgement judge(Engine& engine, const std::vector<std::string>& tokens, int sensitivityMode) {
    auto& databases = engine.databases();
    const auto thresholds = util::spam::SpamThresholds::forStores(
        databases.getGoodTokens().getNumberOfMessages(),
        databases.getSpamTokens().getNumberOfMessages(), sensitivityMode);
    double probability = 0.5;
    if (databases.isReady()) {
        probability = engine.analyser().analyse(tokens, true).getProbability();
    }
    return {probability, thresholds.categorize(probability)};
}

const char* categoryName(util::spam::SpamCategory category) {
    switch (category) {
        case util::spam::SpamCategory::Spam:
            return "spam";
        case util::spam::SpamCategory::Good:
            return "good";
        case util::spam::SpamCategory::Uncertain:
            break;
    }
    return "uncertain";
}

}  // namespace tools

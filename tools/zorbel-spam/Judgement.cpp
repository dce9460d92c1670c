#include "Judgement.h"

#include "products/zezuridozu/gui/TrainingModes.h"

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

Judgement judgeByPath(Engine& engine, const std::string& messageBytes, int sensitivityMode) {
    const auto outcome = engine.path().classify(
        messageBytes, {products::zezuridozu::gui::TRAINING_MODE_OFF, sensitivityMode}, 0);
    return {outcome.probability, outcome.category};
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

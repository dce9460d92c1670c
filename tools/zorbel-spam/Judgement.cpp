#include "Judgement.h"

#include "products/zezuridozu/gui/TrainingModes.h"
#include "util/spam/TokenJudgement.h"

namespace tools {

Judgement judge(Engine& engine, const std::vector<std::string>& tokens, int sensitivityMode) {
    const auto judgement = util::spam::judgeTokens(engine.databases(), engine.analyser(), tokens,
                                                   sensitivityMode, false);
    return {judgement.probability, judgement.category};
}

Judgement judgeByPath(Engine& engine, const std::string& messageBytes, int sensitivityMode) {
    const auto outcome = engine.path().classify(
        messageBytes, {products::zezuridozu::gui::TRAINING_MODE_OFF, sensitivityMode}, 0);
    return {outcome.probability, outcome.category};
}

}  // namespace tools

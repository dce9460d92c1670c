/*
 * Passes the engine's stores and analyser with the tokens to the shared token judgement, and keeps
 * only its probability and category.
 */
#include "Judgement.h"

#include "util/spam/TokenJudgement.h"

namespace tools {

Judgement judge(const Engine& engine, const std::vector<std::string>& tokens,
                int sensitivityMode) {
    const auto judgement = util::spam::judgeTokens(engine.databases(), engine.analyser(), tokens,
                                                   sensitivityMode, false);
    return {judgement.probability, judgement.category};
}

}  // namespace tools

#pragma once

#include <string>
#include <vector>

#include "Engine.h"
#include "util/spam/SpamThresholds.h"

namespace tools {

/// What the classification path concludes about one tokenised message.
struct Judgement {
    double probability;
    util::spam::SpamCategory category;
};

/// Probability and category of `tokens` with the engine's stores: 0.5 while
/// a store is empty, else the analyser's; thresholds from the store sizes
/// and the sensitivity mode. Only reads the engine, so several threads may
/// judge at once while nothing trains.
Judgement judge(const Engine& engine, const std::vector<std::string>& tokens,
                int sensitivityMode);

}  // namespace tools

#pragma once

#include <vector>

#include "util/spam/Feature.h"

namespace util::spam {

/// The evidence finder's result for one message.
struct Evidence {
    std::vector<Feature> features;  ///< the kept features, most telling first
    double unseenRatio = 0.0;       ///< share of token occurrences in neither store
    double maturity = 0.0;          ///< training progress, 0 to 1
};

}  // namespace util::spam

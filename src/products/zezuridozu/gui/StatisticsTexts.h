#pragma once

#include <cstdint>
#include <string>

namespace products::zezuridozu::gui {

/// What the statistics page shows of the two stores.
struct StatisticsTexts {
    std::string good;        ///< "Trained with number of good: " N, and its share once anything is trained
    std::string spam;        ///< the same for spam
    std::string efficiency;  ///< "Filter efficiency min(good,spam): " and the smaller count
};

/// The texts for `good` and `spam` trained messages. The good share is
/// truncated toward zero and the spam share is what remains of 100, so the
/// two always add up to 100 (2 and 1 give 66% and 34%).
StatisticsTexts makeStatisticsTexts(std::uint32_t good, std::uint32_t spam);

}  // namespace products::zezuridozu::gui

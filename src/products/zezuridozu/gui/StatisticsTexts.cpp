#include "products/zezuridozu/gui/StatisticsTexts.h"

#include <algorithm>

namespace products::zezuridozu::gui {

StatisticsTexts makeStatisticsTexts(std::uint32_t good, std::uint32_t spam) {
    StatisticsTexts texts{"Trained with number of good: " + std::to_string(good),
                          "Trained with number of spam: " + std::to_string(spam),
                          "Filter efficiency min(good,spam): " + std::to_string(std::min(good, spam))};
    if (good != 0 || spam != 0) {
        // In 64 bits: two counts near 2^32 would overflow their sum, and the
        // product with 100 even sooner.
        const std::uint64_t total = std::uint64_t{good} + spam;
        const std::uint64_t share = std::uint64_t{good} * 100 / total;
        texts.good += " (" + std::to_string(share) + "%)";
        texts.spam += " (" + std::to_string(100 - share) + "%)";
    }
    return texts;
}

}  // namespace products::zezuridozu::gui

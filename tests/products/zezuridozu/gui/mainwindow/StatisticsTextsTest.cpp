/*
 * Checks the three statistics lines built from good and spam counts, one table row per case, with
 * SCOPED_TRACE naming a failing row. Shares are truncated percentages, the expected spam share is
 * 100 minus the good share, zero counts give no percentages at all, and the efficiency line is the
 * smaller count.
 */
#include "products/zezuridozu/gui/StatisticsTexts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace {

using products::zezuridozu::gui::makeStatisticsTexts;

TEST(StatisticsTexts, SharesAreTruncatedAndAddUpToAHundred) {
    // MAX + MAX does not fit in 32 bits, so the last row checks that the shares are still 50%
    // each.
    constexpr std::uint32_t MAX = std::numeric_limits<std::uint32_t>::max();
    struct Case {
        std::string name;
        std::uint32_t good;
        std::uint32_t spam;
        std::string goodText;
        std::string spamText;
        std::string efficiency;
    };
    // For 2 good and 1 spam: 200 / 3 = 66.67 truncates to 66, and spam gets 100 - 66 = 34; the
    // efficiency is min(2, 1) = 1.
    const Case cases[] = {
        {"nothing trained", 0, 0, "Trained with number of good: 0",
         "Trained with number of spam: 0", "Filter efficiency min(good,spam): 0"},
        {"three to one", 30, 10, "Trained with number of good: 30 (75%)",
         "Trained with number of spam: 10 (25%)", "Filter efficiency min(good,spam): 10"},
        {"a third", 1, 2, "Trained with number of good: 1 (33%)",
         "Trained with number of spam: 2 (67%)", "Filter efficiency min(good,spam): 1"},
        {"truncated, not rounded", 2, 1, "Trained with number of good: 2 (66%)",
         "Trained with number of spam: 1 (34%)", "Filter efficiency min(good,spam): 1"},
        {"only spam", 0, 7, "Trained with number of good: 0 (0%)",
         "Trained with number of spam: 7 (100%)", "Filter efficiency min(good,spam): 0"},
        {"largest counts do not overflow", MAX, MAX,
         "Trained with number of good: 4294967295 (50%)",
         "Trained with number of spam: 4294967295 (50%)",
         "Filter efficiency min(good,spam): 4294967295"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        const auto texts = makeStatisticsTexts(row.good, row.spam);
        EXPECT_EQ(texts.good, row.goodText);
        EXPECT_EQ(texts.spam, row.spamText);
        EXPECT_EQ(texts.efficiency, row.efficiency);
    }
}

}  // namespace

/*
 * Checks how forStores turns the good and spam store sizes and a sensitivity mode into the bounds
 * tmin and tmax, and how categorize and displayedValue then read those bounds.
 */
#include "util/spam/SpamThresholds.h"

#include <gtest/gtest.h>

#include "fakes/RecordingAssertionReporter.h"

namespace {

using util::spam::SpamCategory;
using util::spam::SpamThresholds;

TEST(SpamThresholdsTest, TheSmallerStoreWidensTheUncertainBandOnItsSide) {
    struct Row {
        const char* name;
        std::uint32_t good, spam;
        int sensitivity;
        double tmin, tmax;
    };
    // Sensitivity 1 gives a tmax of 0.75 and sensitivity 0 gives 0.85, with tmin at 0.35. The
    // expected 0.0875 equals 0.35 scaled by 20/80, and 0.975 equals 1 − 0.25 × 0.1. With no good
    // messages, tmin drops to 0.0.
    const Row rows[] = {
        {"fresh install", 0, 0, 1, 0.35, 0.75},
        {"no good messages", 0, 10, 1, 0.0, 0.75},
        {"few good against many spam", 20, 80, 0, 0.0875, 0.85},
        {"many good against few spam", 300, 10, 1, 0.35, 0.975},
        {"smaller store at 100 messages", 1000, 100, 1, 0.35, 0.75},
        {"balanced", 7, 7, 0, 0.35, 0.85},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto thresholds = SpamThresholds::forStores(row.good, row.spam, row.sensitivity);
        EXPECT_DOUBLE_EQ(thresholds.tmin, row.tmin);
        EXPECT_DOUBLE_EQ(thresholds.tmax, row.tmax);
    }
}

TEST(SpamThresholdsTest, BoundsThemselvesAreUncertain) {
    const auto thresholds = SpamThresholds::forStores(20, 80, 0);
    // Both bounds belong to Uncertain. Only a value above tmax is Spam, and only one below tmin is
    // Good.
    EXPECT_EQ(thresholds.categorize(0.85), SpamCategory::Uncertain);
    EXPECT_EQ(thresholds.categorize(0.0875), SpamCategory::Uncertain);
    EXPECT_EQ(thresholds.categorize(0.9), SpamCategory::Spam);
    EXPECT_EQ(thresholds.categorize(0.08), SpamCategory::Good);
    EXPECT_EQ(thresholds.categorize(0.6), SpamCategory::Uncertain);
}

TEST(SpamThresholdsTest, DisplayedValueMapsGoodBoundHalfAndSpamThresholdToZeroHalfAndOne) {
    const auto thresholds = SpamThresholds::forStores(20, 80, 0);
    // The expected values lie on a line through 0.35→0, 0.5→0.5 and 0.85→1, so 0.6 gives 0.5 + 0.5
    // × 0.1/0.35 = 0.642857. The low anchor is 0.35, not this tmin of 0.0875.
    EXPECT_NEAR(thresholds.displayedValue(0.6), 0.642857142857, 1e-9);
    EXPECT_NEAR(thresholds.displayedValue(0.35), 0.0, 1e-12);
    EXPECT_EQ(thresholds.displayedValue(0.5), 0.5);
    EXPECT_NEAR(thresholds.displayedValue(0.85), 1.0, 1e-12);
    EXPECT_LT(thresholds.displayedValue(0.1), 0.0);
    EXPECT_GT(thresholds.displayedValue(0.99), 1.0);
}

TEST(SpamThresholdsTest, UnknownSensitivityIsReportedAndTreatedAsTheDefault) {
    struct Row {
        int mode;
        std::vector<std::string> assertions;
    };
    const Row rows[] = {
        {2, {"_spamSensitivityMode < AdvancedConstants::SPAM_SENSITIVITY_MAX", "false"}},
        {-1, {"false"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.mode);
        tests::fakes::RecordingAssertionReporter assertions;
        // Mode 2 fails the range check and then reports false, while −1 reports only false. Both
        // fall back to the sensitivity-1 tmax.
        EXPECT_EQ(SpamThresholds::forStores(5, 5, row.mode).tmax, 0.75);
        EXPECT_EQ(assertions.expressions(), row.assertions);
    }
}

}  // namespace

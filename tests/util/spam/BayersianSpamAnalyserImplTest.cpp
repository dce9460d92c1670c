/*
 * Drives BayersianSpamAnalyserImpl with a finder whose feature probabilities are fixed, so the
 * score depends only on those numbers. For n features, the expected values follow P = 1 − (Π(1 −
 * f))^(1/n) and Q = 1 − (Πf)^(1/n), with the result P / (P + Q), and 0.5 when there are no
 * features. Evidence must be copied into the result only when asked for, and an empty message must
 * be reported and scored neutral.
 */
#include "util/spam/BayersianSpamAnalyserImpl.h"

#include <gtest/gtest.h>

#include "fakes/RecordingAssertionReporter.h"

namespace {

using util::spam::BayersianSpamAnalyserImpl;
using util::spam::Evidence;

/// Hands the analyser features with the given probabilities.
class FixedEvidenceFinder : public util::spam::GrahamEvidenceFinder {
public:
    // Each probability becomes one feature whose distance is its gap from 0.5. The fixed
    // unseenRatio of 0.25 lets the copied evidence be recognised.
    Evidence findEvidence(const std::vector<std::string>&) const override {
        Evidence evidence;
        for (double probability : probabilities) {
            evidence.features.push_back(
                {"t", probability, std::abs(probability - 0.5), false, 1, 1});
        }
        evidence.unseenRatio = 0.25;
        return evidence;
    }
    std::vector<double> probabilities;
};

TEST(BayersianSpamAnalyserImplTest, CombinesWithRobinsonsGeometricMeans) {
    struct Row {
        const char* name;
        std::vector<double> probabilities;
        double expected;
    };
    // Worked example: P = 1 − (0.01·0.05·0.8)^(1/3) ≈ 0.9263 and Q = 1 − (0.99·0.95·0.2)^(1/3) ≈
    // 0.4270, so P / (P + Q) ≈ 0.6844. With 400 features of 0.01, the product 0.01^400 underflows
    // to zero, so Q = 1 while P = 1 − 0.99 = 0.01, giving 0.01 / 1.01.
    const Row rows[] = {
        {"worked example", {0.99, 0.95, 0.2}, 0.68444},
        {"all neutral", {0.5, 0.5, 0.5, 0.5}, 0.5},
        {"no features", {}, 0.5},
        {"product of f underflows: Q = 1", std::vector<double>(400, 0.01), 0.01 / 1.01},
        {"product of 1 - f underflows: P = 1", std::vector<double>(400, 0.99), 1.0 - 0.01 / 1.01},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FixedEvidenceFinder finder;
        finder.probabilities = row.probabilities;
        const BayersianSpamAnalyserImpl analyser(finder);
        EXPECT_NEAR(analyser.analyse({"t"}, false).getProbability(), row.expected, 5e-5);
    }
    FixedEvidenceFinder neutral;
    neutral.probabilities = {0.5, 0.5};
    // Neutral features must give exactly 0.5, not merely a value within the tolerance.
    EXPECT_EQ(BayersianSpamAnalyserImpl(neutral).analyse({"t"}, false).getProbability(), 0.5)
        << "exactly";
}

TEST(BayersianSpamAnalyserImplTest, EvidenceIsCopiedOnlyWhenAskedFor) {
    tests::fakes::RecordingAssertionReporter assertions;
    FixedEvidenceFinder finder;
    finder.probabilities = {0.9, 0.1};
    const BayersianSpamAnalyserImpl analyser(finder);

    const auto withEvidence = analyser.analyse({"t"}, true);
    EXPECT_TRUE(withEvidence.hasEvidence());
    EXPECT_EQ(withEvidence.getEvidence().features.size(), 2u);
    EXPECT_EQ(withEvidence.getEvidence().unseenRatio, 0.25);
    EXPECT_TRUE(assertions.reports().empty());

    const auto without = analyser.analyse({"t"}, false);
    EXPECT_TRUE(without.getEvidence().features.empty());
    // Reading evidence from a result built without it gives empty features and reports the
    // "_hasEvidence" check.
    EXPECT_EQ(assertions.expressions(), std::vector<std::string>{"_hasEvidence"});
}

TEST(BayersianSpamAnalyserImplTest, EmptyMessageIsReportedAndNeutral) {
    tests::fakes::RecordingAssertionReporter assertions;
    FixedEvidenceFinder finder;
    // The empty message alone is reported, and the result is the neutral 0.5.
    EXPECT_EQ(BayersianSpamAnalyserImpl(finder).analyse({}, true).getProbability(), 0.5);
    EXPECT_EQ(assertions.expressions(), std::vector<std::string>{"parsedMessage.size() > 0"});
}

}  // namespace

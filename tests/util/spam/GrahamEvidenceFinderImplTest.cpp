/*
 * Checks GrahamEvidenceFinderImpl, which turns a message's tokens into scored features from counts
 * held in trained good and spam stores. The tests train the fake stores, then compare what is
 * found: each feature's Robinson probability and distance from 0.5, how many features are kept and
 * in what order, and the unseen ratio and maturity. Ties in distance are expected to keep message
 * order, also for repeated tokens cut at the boundary of the kept set.
 */
#include "util/spam/GrahamEvidenceFinderImpl.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "fakes/RecordingAssertionReporter.h"
#include "fakes/TrainedStores.h"
#include "util/spam/SpamConstants.h"

namespace {

using tests::fakes::TrainedStores;
using util::spam::Evidence;
using util::spam::GrahamEvidenceFinderImpl;
using Tokens = std::vector<std::string>;

// Gives count distinct tokens stem0, stem1 and so on, so many tokens can be trained and sent at
// once.
Tokens numbered(const std::string& stem, int count) {
    Tokens tokens;
    for (int i = 0; i < count; ++i) {
        tokens.push_back(stem + std::to_string(i));
    }
    return tokens;
}

// Concatenates token lists in order, since message order decides among features of equal distance.
Tokens joined(std::initializer_list<Tokens> parts) {
    Tokens all;
    for (const Tokens& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

class GrahamEvidenceFinderImplTest : public testing::Test {
protected:
    Evidence find(const Tokens& message) { return finder.findEvidence(message); }

    TrainedStores stores;
    // Declared after stores, so the databases it is given exist first. Tests train stores after
    // this point and expect find to see that training.
    GrahamEvidenceFinderImpl finder{stores.databases, util::spam::ROBINSON_STRENGTH,
                                    util::spam::ROBINSON_ASSUMED_PROBABILITY};
};

TEST_F(GrahamEvidenceFinderImplTest, RobinsonProbabilityScalesTheLargerStoreDown) {
    struct Row {
        const char* name;
        int goodMessages, spamMessages, goodCount, spamCount;
        double expected;
    };
    // With strength 1 and assumed probability 0.5, the worked example has a good store twice the
    // size of the spam store, so the good count 2 counts as 1. With spam count 10 the spam
    // fraction is 10/11 over n = 11 counts, and (0.5 + 11 · 10/11) / (1 + 11) = 10.5 / 12 = 0.875.
    // Seen once in spam alone gives (0.5 + 1) / 2 = 0.75.
    const Row rows[] = {
        {"worked example", 100, 50, 2, 10, 0.875},
        {"good store four times larger: 8 counts as 2", 40, 10, 8, 0, 0.5 / 3.0},
        {"equal stores, seen once in spam", 10, 10, 0, 1, 0.75},
        {"equal stores, seen in nine spam messages", 10, 10, 0, 9, 0.95},
        {"unseen token", 10, 10, 0, 0, 0.5},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TrainedStores local;
        local.train(false, {"tok"}, row.goodCount);
        // Filler messages top each store up to its message total, so the token's count and the
        // store's size are set independently.
        local.train(false, {"filler"}, row.goodMessages - row.goodCount);
        local.train(true, {"tok"}, row.spamCount);
        local.train(true, {"filler"}, row.spamMessages - row.spamCount);
        const GrahamEvidenceFinderImpl localFinder(local.databases, 1.0, 0.5);

        const Evidence evidence = localFinder.findEvidence({"tok"});
        ASSERT_EQ(evidence.features.size(), 1u);
        const auto& feature = evidence.features[0];
        EXPECT_NEAR(feature.robinsonProbability, row.expected, 1e-12);
        EXPECT_NEAR(feature.distance, std::abs(row.expected - 0.5), 1e-12);
        EXPECT_EQ(feature.goodCount, static_cast<std::uint32_t>(row.goodCount));
        EXPECT_EQ(feature.spamCount, static_cast<std::uint32_t>(row.spamCount));
        // noEvidence is expected only for a token seen in neither store.
        EXPECT_EQ(feature.noEvidence, row.goodCount == 0 && row.spamCount == 0);
    }
}

TEST_F(GrahamEvidenceFinderImplTest, KnownTokensOfAMatureFilterKeepTheTwentyMostTelling) {
    stores.train(true, numbered("s", 30), 100);
    stores.train(false, {"g"}, 100);
    // Each s token was trained in 100 spam messages and g in 100 good ones, so all 32 occurrences
    // lie equally far from 0.5. Only message order then decides which twenty stay, and the two g
    // occurrences at the end are cut.
    const Evidence evidence = find(joined({numbered("s", 30), {"g", "g"}}));
    EXPECT_EQ(evidence.features.size(), util::spam::MIN_KEPT_FEATURES);
    EXPECT_EQ(evidence.unseenRatio, 0.0);
    EXPECT_EQ(evidence.maturity, 1.0);
    EXPECT_EQ(evidence.features[0].token, "s0") << "equal distances keep message order";
    EXPECT_EQ(evidence.features[19].token, "s19");

    const Evidence few = find(numbered("s", 20));
    EXPECT_EQ(few.features.size(), 20u) << "twenty occurrences or fewer are all kept";
}

TEST_F(GrahamEvidenceFinderImplTest, RepeatedTokensGiveEqualFeaturesAndUnseenOnesLeanToSpam) {
    stores.train(true, {"cash"}, 100);
    stores.train(false, {"hi"}, 100);
    const Evidence repeated = find({"cash", "hi", "cash", "cash"});
    ASSERT_EQ(repeated.features.size(), 4u);
    // "cash" and "hi" are equally telling, so message order decides.
    std::vector<std::string> order;
    for (const auto& feature : repeated.features) {
        order.push_back(feature.token);
    }
    EXPECT_EQ(order, (Tokens{"cash", "hi", "cash", "cash"}));
    EXPECT_EQ(repeated.features[2].robinsonProbability, repeated.features[0].robinsonProbability);
    EXPECT_EQ(repeated.features[3].robinsonProbability, repeated.features[0].robinsonProbability);

    // None of these 100 tokens was trained, so each scores the assumed 0.5 and the unseen ratio is
    // 1.
    const Evidence unseen = find(numbered("new", 100));
    EXPECT_EQ(unseen.unseenRatio, 1.0);
    EXPECT_EQ(unseen.features.size(), 20u) << "all lean to spam (f = 0.5), so A = 1 and m = 1";
    EXPECT_TRUE(unseen.features[0].noEvidence);
}

TEST_F(GrahamEvidenceFinderImplTest, UnseenTokensAndDisagreementWidenTheChoice) {
    // 54 strongly spammy tokens and weakly good ones, so that the top 60 hold
    // 54 spam-leaning and 6 good-leaning features: A = 0.9; m = 0.5.
    stores.train(true, numbered("s", 54), 10);
    stores.train(true, {"spam filler"}, 40);
    stores.train(false, numbered("h", 36), 1);
    stores.train(false, {"good filler"}, 49);

    // 10 of the 100 tokens are untrained, so unseenRatio is 0.1. Raising the untrained share to 30
    // of 100 below widens the kept set from 21 to 68 features.
    const Evidence tenPercent =
        find(joined({numbered("s", 54), numbered("h", 36), numbered("u", 10)}));
    EXPECT_DOUBLE_EQ(tenPercent.unseenRatio, 0.1);
    EXPECT_DOUBLE_EQ(tenPercent.maturity, 0.5);
    EXPECT_EQ(tenPercent.features.size(), 21u);

    const Evidence thirtyPercent =
        find(joined({numbered("s", 54), numbered("h", 16), numbered("u", 30)}));
    EXPECT_EQ(thirtyPercent.features.size(), 68u);
}

TEST_F(GrahamEvidenceFinderImplTest, RepeatedTokensTiedAtTheCutKeepTheEarliestOccurrences) {
    // Three tokens per count class give whole groups of equally telling
    // tokens; repeated and interleaved, the kept features must be exactly the
    // first of all occurrences ranked by distance, then by message order.
    for (int group = 0; group < 5; ++group) {
        for (int member = 0; member < 3; ++member) {
            const std::string token = "t" + std::to_string(group) + "_" + std::to_string(member);
            // Even groups are trained as spam and odd groups as good, group g in g + 1 messages
            // per member. Each group of three tokens therefore shares one distance.
            stores.train(group % 2 == 0, {token}, group + 1);
        }
    }
    stores.train(true, {"spam filler"}, 30);
    stores.train(false, {"good filler"}, 30);
    Tokens message;
    for (int i = 0; i < 400; ++i) {
        // Group 4 appears only at i = 0, 50, …, 350, eight times. The member index i · 11 mod 3
        // cycles through all three members.
        const int group = i % 50 == 0 ? 4 : i % 4;  // the most telling group is rare
        message.push_back("t" + std::to_string(group) + "_" + std::to_string(i * 11 % 3));
    }
    message.insert(message.end(), {"unseen a", "unseen b", "unseen a"});

    const Evidence evidence = find(message);
    // Reference ranking: each occurrence's distance from a one-token find is negated, so sorting
    // puts the largest distance first and the index breaks ties by message order.
    std::vector<std::pair<double, std::size_t>> everyOccurrence;
    for (std::size_t i = 0; i < message.size(); ++i) {
        const Evidence one = find({message[i]});
        everyOccurrence.push_back({-one.features.front().distance, i});
    }
    std::sort(everyOccurrence.begin(), everyOccurrence.end());
    const std::size_t kept = evidence.features.size();
    ASSERT_LT(kept, message.size());
    // These two assertions make the case meaningful: the kept set covers more than one distance,
    // and the first dropped occurrence ties with the last kept one.
    ASSERT_NE(everyOccurrence.front().first, everyOccurrence[kept - 1].first)
        << "the kept features span more than one group";
    ASSERT_EQ(everyOccurrence[kept - 1].first, everyOccurrence[kept].first)
        << "the cut falls inside a group";
    for (std::size_t rank = 0; rank < evidence.features.size(); ++rank) {
        EXPECT_EQ(evidence.features[rank].token, message[everyOccurrence[rank].second])
            << "rank " << rank;
    }
}

TEST_F(GrahamEvidenceFinderImplTest, AStoreWithoutMessagesIsReportedAndGivesNoFeatures) {
    tests::fakes::RecordingAssertionReporter assertions;
    stores.train(true, {"x"});
    EXPECT_TRUE(find({"x", "y"}).features.empty());
    // With the good store empty, the check on its message count is reported and no features come
    // back, not even for the untrained y.
    EXPECT_EQ(assertions.expressions(), std::vector<std::string>{"numberGoodMessages > 0"});
}

}  // namespace

#include "util/spam/GrahamEvidenceFinderImpl.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <string_view>

#include "exceptions/Assertion.h"
#include "util/spam/SpamConstants.h"
#include "util/spam/TokenHash.h"

namespace util::spam {

GrahamEvidenceFinder::~GrahamEvidenceFinder() = default;

namespace {

/// A feature without its token, while all occurrences are being ranked.
struct Score {
    double robinsonProbability;
    double distance;
    std::uint32_t goodCount;
    std::uint32_t spamCount;
    std::uint32_t occurrence;  ///< index of the token in the message
};

/// Robinson's smoothed probability for a token with good count g and spam
/// count b, with G good and B spam messages trained:
///   p = (b/B) / (g/G + b/B), or 0.5 when both ratios are 0
///   n = g min(1, B/G) + b min(1, G/B)    (the larger store scaled down)
///   f = (s x + n p) / (s + n)
double robinsonProbability(double g, double b, double G, double B, double s, double x) {
    const double goodRatio = g / G;
    const double spamRatio = b / B;
    const double p = goodRatio + spamRatio == 0.0 ? 0.5 : spamRatio / (goodRatio + spamRatio);
    const double n = g * std::min(1.0, B / G) + b * std::min(1.0, G / B);
    return (s * x + n * p) / (s + n);
}

// Distinct tokens that room is made for ahead; more grow the lists as usual.
constexpr std::size_t MAX_RESERVED_DISTINCT = 1 << 16;

/// The distinct tokens of a message in order of first occurrence, and for
/// each occurrence which distinct token it is, so that each distinct token
/// is looked up in the stores only once.
class DistinctTokens {
public:
    explicit DistinctTokens(const std::vector<std::string>& tokens)
        : _slots(std::bit_ceil(tokens.size() * 2 + 2), 0) {
        const std::size_t mask = _slots.size() - 1;
        _distinctOf.reserve(tokens.size());
        // Room for as many distinct tokens as the message has tokens, up to a
        // bound, so that a long message does not reserve for all at once.
        const std::size_t expectedDistinct = std::min(tokens.size(), MAX_RESERVED_DISTINCT);
        _distinct.tokens.reserve(expectedDistinct);
        _distinct.hashes.reserve(expectedDistinct);
        _occurrences.reserve(expectedDistinct);
        for (const std::string& token : tokens) {
            const std::uint64_t hash = hashToken(token);
            std::size_t slot = hash & mask;
            while (_slots[slot] != 0 && !isSame(_distinct.tokens[_slots[slot] - 1], token)) {
                slot = (slot + 1) & mask;
            }
            if (_slots[slot] == 0) {
                _distinct.tokens.push_back(token);
                _distinct.hashes.push_back(hash);
                _occurrences.push_back(0);
                _slots[slot] = static_cast<std::uint32_t>(_distinct.tokens.size());
            }
            _distinctOf.push_back(_slots[slot] - 1);
            ++_occurrences[_slots[slot] - 1];
        }
    }

    const HashedTokens& tokens() const { return _distinct; }
    std::uint32_t distinctOf(std::size_t occurrence) const { return _distinctOf[occurrence]; }
    std::size_t occurrenceCount() const { return _distinctOf.size(); }
    /// How often the distinct token `index` occurs in the message.
    std::uint32_t occurrences(std::size_t index) const { return _occurrences[index]; }

private:
    static bool isSame(std::string_view known, const std::string& token) {
        return known.size() == token.size() && sameBytes(known.data(), token.data(), token.size());
    }

    std::vector<std::uint32_t> _slots;  // distinct index + 1; 0 is empty
    HashedTokens _distinct;
    std::vector<std::uint32_t> _distinctOf;
    std::vector<std::uint32_t> _occurrences;
};

/// k = u ^ (5 (1 - u) ^ 11): how much unseen tokens widen the choice.
double unseenWidening(double unseenRatio) {
    return std::pow(unseenRatio, UNSEEN_WEIGHT * std::pow(1.0 - unseenRatio, UNSEEN_SHAPE));
}

/// A: the share of the larger side (f >= 0.5 against f < 0.5) among the
/// first min(60, N) ranked features, 0.5 to 1.
double agreement(const std::vector<Score>& ranked) {
    const std::size_t window = std::min(AGREEMENT_WINDOW, ranked.size());
    const auto spamLeaning = static_cast<std::size_t>(
        std::count_if(ranked.begin(), ranked.begin() + static_cast<std::ptrdiff_t>(window),
                      [](const Score& score) { return score.robinsonProbability >= 0.5; }));
    return static_cast<double>(std::max(spamLeaning, window - spamLeaning)) /
           static_cast<double>(window);
}

/// nmin = N k (1 - A m) + 20, truncated toward zero: the count is a whole
/// number of features.
std::size_t keptFeatureCount(std::size_t N, double k, double A, double m) {
    return static_cast<std::size_t>(static_cast<double>(N) * k * (1.0 - A * m) +
                                    static_cast<double>(MIN_KEPT_FEATURES));
}

/// More telling first; equally telling ones in message order, so the same
/// features survive the cut on every platform.
bool ranksBefore(const Score& left, const Score& right) {
    return left.distance != right.distance ? left.distance > right.distance
                                           : left.occurrence < right.occurrence;
}

/// The first `wanted` occurrences in rank order. Sorting every occurrence
/// would cost much of a message's time; instead the distinct tokens farthest
/// from 0.5 give the distance of the last wanted occurrence, one pass in
/// message order picks the occurrences above it and the earliest ones at it,
/// and only those are sorted.
std::vector<Score> mostTelling(const std::vector<Score>& scores, const DistinctTokens& distinct,
                               std::size_t wanted) {
    const auto fartherFromHalf = [&scores](std::uint32_t left, std::uint32_t right) {
        return scores[left].distance > scores[right].distance;
    };
    std::vector<std::uint32_t> byDistance(scores.size());
    std::iota(byDistance.begin(), byDistance.end(), 0u);
    // Each distinct token occurs at least once, so the wanted occurrences
    // belong to the `wanted` distinct tokens farthest from 0.5.
    if (byDistance.size() > wanted) {
        const auto end = byDistance.begin() + static_cast<std::ptrdiff_t>(wanted);
        std::nth_element(byDistance.begin(), end, byDistance.end(), fartherFromHalf);
        byDistance.erase(end, byDistance.end());
    }
    std::sort(byDistance.begin(), byDistance.end(), fartherFromHalf);
    double cut = 0.0;
    std::size_t above = 0;  // occurrences farther from 0.5 than the cut
    std::size_t reached = 0;
    for (std::uint32_t index : byDistance) {
        if (reached >= wanted) {
            break;
        }
        if (reached == 0 || scores[index].distance != cut) {
            above = reached;
            cut = scores[index].distance;
        }
        reached += distinct.occurrences(index);
    }

    std::vector<Score> ranked;
    ranked.reserve(wanted);
    std::size_t atCutLeft = wanted - above;
    for (std::uint32_t occurrence = 0;
         occurrence < distinct.occurrenceCount() && ranked.size() < wanted; ++occurrence) {
        const Score& score = scores[distinct.distinctOf(occurrence)];
        const bool atCut = score.distance == cut && atCutLeft > 0;
        if (score.distance > cut || atCut) {
            atCutLeft -= atCut ? 1 : 0;
            ranked.push_back(score);
            ranked.back().occurrence = occurrence;
        }
    }
    std::sort(ranked.begin(), ranked.end(), ranksBefore);
    return ranked;
}

}  // namespace

GrahamEvidenceFinderImpl::GrahamEvidenceFinderImpl(const SpamTokenDatabases& tokenDatabases,
                                                   double strength, double assumedProbability)
    : _tokenDatabases(tokenDatabases),
      _strength(strength),
      _assumedProbability(assumedProbability) {}

Evidence GrahamEvidenceFinderImpl::findEvidence(
    const std::vector<std::string>& parsedMessage) const {
    Evidence evidence;
    if (parsedMessage.empty()) {
        return evidence;
    }
    const SpamTokens& good = _tokenDatabases.getGoodTokens();
    const SpamTokens& spam = _tokenDatabases.getSpamTokens();
    const double G = good.getNumberOfMessages();
    const double B = spam.getNumberOfMessages();
    ZS_ASSERT(G > 0, "numberGoodMessages > 0");
    ZS_ASSERT(B > 0, "numberSpamMessages > 0");
    if (G == 0 || B == 0) {
        return evidence;
    }

    const DistinctTokens distinct(parsedMessage);
    std::vector<std::uint32_t> goodCounts;
    std::vector<std::uint32_t> spamCounts;
    good.getTokenCounts(distinct.tokens(), goodCounts);
    spam.getTokenCounts(distinct.tokens(), spamCounts);
    std::vector<Score> scores(distinct.tokens().tokens.size());
    for (std::size_t i = 0; i < scores.size(); ++i) {
        Score& score = scores[i];
        score.goodCount = goodCounts[i];
        score.spamCount = spamCounts[i];
        score.robinsonProbability = robinsonProbability(score.goodCount, score.spamCount, G, B,
                                                        _strength, _assumedProbability);
        ZS_ASSERT(score.robinsonProbability >= 0, "robinsonProbability >= 0");
        ZS_ASSERT(score.robinsonProbability <= 1.0, "robinsonProbability <= 1.0");
        score.distance = std::fabs(0.5 - score.robinsonProbability);
    }

    std::size_t unseen = 0;
    for (std::size_t i = 0; i < scores.size(); ++i) {
        if (scores[i].goodCount == 0 && scores[i].spamCount == 0) {
            unseen += distinct.occurrences(i);
        }
    }

    const std::size_t N = parsedMessage.size();
    evidence.unseenRatio = static_cast<double>(unseen) / static_cast<double>(N);
    evidence.maturity = std::min({1.0, G / MATURE_MESSAGE_COUNT, B / MATURE_MESSAGE_COUNT});
    const double k = unseenWidening(evidence.unseenRatio);
    // Only the features that can survive the cut need ordering: at most the
    // agreement window, or nmin at its largest (A = 0.5).
    const std::size_t ordered =
        std::min(N, std::max(AGREEMENT_WINDOW, keptFeatureCount(N, k, 0.5, evidence.maturity)));
    std::vector<Score> ranked = mostTelling(scores, distinct, ordered);

    const std::size_t nmin = keptFeatureCount(N, k, agreement(ranked), evidence.maturity);
    if (N > nmin) {
        ranked.resize(nmin);
        ZS_ASSERT(ranked.size() == nmin, "features.size() == nmin");
    }

    evidence.features.reserve(ranked.size());
    for (const Score& score : ranked) {
        evidence.features.push_back({parsedMessage[score.occurrence], score.robinsonProbability,
                                     score.distance, score.goodCount == 0 && score.spamCount == 0,
                                     score.goodCount, score.spamCount});
    }
    return evidence;
}

}  // namespace util::spam

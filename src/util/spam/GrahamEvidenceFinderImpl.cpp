#include "util/spam/GrahamEvidenceFinderImpl.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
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

/// The distinct tokens of a message in order of first occurrence, and for
/// each occurrence which distinct token it is, so that each distinct token
/// is looked up in the stores only once.
class DistinctTokens {
public:
    explicit DistinctTokens(const std::vector<std::string>& tokens)
        : _slots(std::bit_ceil(tokens.size() * 2 + 2), 0) {
        const std::size_t mask = _slots.size() - 1;
        _distinctOf.reserve(tokens.size());
        for (const std::string& token : tokens) {
            std::size_t slot = hashToken(token) & mask;
            while (_slots[slot] != 0 && !isSame(_distinct[_slots[slot] - 1], token)) {
                slot = (slot + 1) & mask;
            }
            if (_slots[slot] == 0) {
                _distinct.push_back(token);
                _slots[slot] = static_cast<std::uint32_t>(_distinct.size());
            }
            _distinctOf.push_back(_slots[slot] - 1);
        }
    }

    const std::vector<std::string_view>& tokens() const { return _distinct; }
    std::uint32_t distinctOf(std::size_t occurrence) const { return _distinctOf[occurrence]; }

private:
    static bool isSame(std::string_view known, const std::string& token) {
        return known.size() == token.size() && sameBytes(known.data(), token.data(), token.size());
    }

    std::vector<std::uint32_t> _slots;  // distinct index + 1; 0 is empty
    std::vector<std::string_view> _distinct;
    std::vector<std::uint32_t> _distinctOf;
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
    std::vector<Score> scores(distinct.tokens().size());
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

    std::vector<Score> ranked;
    ranked.reserve(parsedMessage.size());
    std::size_t unseen = 0;
    for (std::uint32_t occurrence = 0; occurrence < parsedMessage.size(); ++occurrence) {
        Score score = scores[distinct.distinctOf(occurrence)];
        score.occurrence = occurrence;
        unseen += score.goodCount == 0 && score.spamCount == 0;
        ranked.push_back(score);
    }

    const std::size_t N = ranked.size();
    evidence.unseenRatio = static_cast<double>(unseen) / static_cast<double>(N);
    evidence.maturity = std::min({1.0, G / MATURE_MESSAGE_COUNT, B / MATURE_MESSAGE_COUNT});
    const double k = unseenWidening(evidence.unseenRatio);
    // Only the features that can survive the cut need ordering: at most the
    // agreement window, or nmin at its largest (A = 0.5).
    const std::size_t ordered =
        std::min(N, std::max(AGREEMENT_WINDOW, keptFeatureCount(N, k, 0.5, evidence.maturity)));
    std::partial_sort(ranked.begin(), ranked.begin() + static_cast<std::ptrdiff_t>(ordered),
                      ranked.end(), ranksBefore);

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

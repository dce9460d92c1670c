#include "util/spam/GrahamEvidenceFinderImpl.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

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

/// Index of the first occurrence of each token of the message, so that each
/// distinct token is looked up in the stores only once.
class FirstOccurrences {
public:
    explicit FirstOccurrences(const std::vector<std::string>& tokens)
        : _tokens(tokens), _slots(std::bit_ceil(tokens.size() * 2 + 2), 0), _mask(_slots.size() - 1) {}

    /// The first occurrence of tokens[occurrence]; `occurrence` itself when new.
    std::uint32_t firstOf(std::uint32_t occurrence) {
        const std::string& token = _tokens[occurrence];
        std::size_t slot = hashToken(token) & _mask;
        while (_slots[slot] != 0) {
            const std::uint32_t first = _slots[slot] - 1;
            if (_tokens[first] == token) {
                return first;
            }
            slot = (slot + 1) & _mask;
        }
        _slots[slot] = occurrence + 1;
        return occurrence;
    }

private:
    const std::vector<std::string>& _tokens;
    std::vector<std::uint32_t> _slots;  // first occurrence + 1; 0 is empty
    std::size_t _mask;
};

/// How many features to keep: N k (1 - A m) + 20, truncated toward zero,
/// where k = u ^ (5 (1 - u) ^ 11) widens the choice for unseen tokens and
/// A (agreement of the top features) and m (maturity) narrow it.
std::size_t keptFeatureCount(const std::vector<Score>& ranked, double unseenRatio,
                             double maturity) {
    const double N = static_cast<double>(ranked.size());
    const double k = std::pow(unseenRatio, UNSEEN_WEIGHT * std::pow(1.0 - unseenRatio, UNSEEN_SHAPE));
    const std::size_t window = std::min(AGREEMENT_WINDOW, ranked.size());
    const auto spamLeaning = static_cast<std::size_t>(
        std::count_if(ranked.begin(), ranked.begin() + static_cast<std::ptrdiff_t>(window),
                      [](const Score& score) { return score.robinsonProbability >= 0.5; }));
    const double agreement =
        static_cast<double>(std::max(spamLeaning, window - spamLeaning)) / static_cast<double>(window);
    // Truncation toward zero is intended: the count is a whole number of features.
    return static_cast<std::size_t>(N * k * (1.0 - agreement * maturity) +
                                    static_cast<double>(MIN_KEPT_FEATURES));
}

}  // namespace

GrahamEvidenceFinderImpl::GrahamEvidenceFinderImpl(const SpamTokenDatabases& tokenDatabases,
                                                   double strength, double assumedProbability)
    : _tokenDatabases(tokenDatabases), _strength(strength), _assumedProbability(assumedProbability) {}

Evidence GrahamEvidenceFinderImpl::findEvidence(const std::vector<std::string>& parsedMessage) const {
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

    std::vector<Score> ranked;
    ranked.reserve(parsedMessage.size());
    FirstOccurrences firstOccurrences(parsedMessage);
    std::size_t unseen = 0;
    for (std::uint32_t occurrence = 0; occurrence < parsedMessage.size(); ++occurrence) {
        const std::uint32_t first = firstOccurrences.firstOf(occurrence);
        Score score{};
        if (first == occurrence) {
            const std::string& token = parsedMessage[occurrence];
            score.goodCount = good.getTokenCount(token);
            score.spamCount = spam.getTokenCount(token);
            score.robinsonProbability = robinsonProbability(score.goodCount, score.spamCount, G, B,
                                                            _strength, _assumedProbability);
            ZS_ASSERT(score.robinsonProbability >= 0, "robinsonProbability >= 0");
            ZS_ASSERT(score.robinsonProbability <= 1.0, "robinsonProbability <= 1.0");
            score.distance = std::fabs(0.5 - score.robinsonProbability);
        } else {
            score = ranked[first];
        }
        score.occurrence = occurrence;
        if (score.goodCount == 0 && score.spamCount == 0) {
            ++unseen;
        }
        ranked.push_back(score);
    }

    // Stable, so that equal distances keep message order and every platform
    // keeps the same features at the cut.
    std::stable_sort(ranked.begin(), ranked.end(), [](const Score& left, const Score& right) {
        return left.distance > right.distance;
    });

    evidence.unseenRatio = static_cast<double>(unseen) / static_cast<double>(ranked.size());
    evidence.maturity = std::min({1.0, G / MATURE_MESSAGE_COUNT, B / MATURE_MESSAGE_COUNT});
    const std::size_t nmin = keptFeatureCount(ranked, evidence.unseenRatio, evidence.maturity);
    if (ranked.size() > nmin) {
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

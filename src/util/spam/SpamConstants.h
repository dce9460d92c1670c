#pragma once

#include <cstddef>

namespace util::spam {

/// Longest token that is kept; a longer run of token bytes is dropped whole.
inline constexpr std::size_t MAX_TOKEN_LENGTH = 29;

/// Robinson's s: how strongly the assumed probability weighs against the counts.
inline constexpr double ROBINSON_STRENGTH = 1.0;

/// Robinson's x: the probability assumed for a token with no evidence.
inline constexpr double ROBINSON_ASSUMED_PROBABILITY = 0.5;

/// A message is judged on at least this many of its most telling tokens.
inline constexpr std::size_t MIN_KEPT_FEATURES = 20;

/// How many of the most telling tokens are looked at for their agreement.
inline constexpr std::size_t AGREEMENT_WINDOW = 60;

/// Training is mature once both stores hold this many messages.
inline constexpr double MATURE_MESSAGE_COUNT = 100.0;

/// Exponents of the unseen-token widening k = u ^ (5 (1 - u) ^ 11).
inline constexpr double UNSEEN_WEIGHT = 5.0;
inline constexpr double UNSEEN_SHAPE = 11.0;

}  // namespace util::spam

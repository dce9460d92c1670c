#pragma once

#include <cstdint>
#include <string>

namespace util::spam {

/// What one token occurrence of a message says about it being spam.
struct Feature {
    std::string token;
    double robinsonProbability = 0.5;  ///< smoothed spam probability f, strictly in (0, 1)
    double distance = 0.0;             ///< |f - 0.5|: how telling the token is
    bool noEvidence = true;            ///< in neither store
    std::uint32_t goodCount = 0;
    std::uint32_t spamCount = 0;
};

}  // namespace util::spam

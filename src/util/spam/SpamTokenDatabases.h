#pragma once

#include <string>
#include <vector>

#include "util/spam/SpamTokens.h"

namespace util::spam {

/// The pair of token stores, good and spam, as the rest of the program holds it.
class SpamTokenDatabases {
public:
    virtual ~SpamTokenDatabases();

    /// Trains one message into the spam store when `isSpam`, else the good one.
    virtual void train(const std::vector<std::string>& tokens, bool isSpam) = 0;

    /// True when both stores hold at least one message.
    virtual bool isReady() const = 0;

    virtual SpamTokens& getGoodTokens() const = 0;
    virtual SpamTokens& getSpamTokens() const = 0;
};

}  // namespace util::spam

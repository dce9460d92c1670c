/*
 * Declares the store pair that holds references to a good and a spam store kept elsewhere, so both
 * stores must outlive it.
 */
#pragma once

#include "util/spam/SpamTokenDatabases.h"

namespace util::spam {

/// SpamTokenDatabases over two stores it does not own.
class SpamTokenDatabasesImpl : public SpamTokenDatabases {
public:
    SpamTokenDatabasesImpl(SpamTokens& goodTokens, SpamTokens& spamTokens);

    SpamTokenDatabasesImpl(const SpamTokenDatabasesImpl&) = delete;
    SpamTokenDatabasesImpl& operator=(const SpamTokenDatabasesImpl&) = delete;

    void train(const std::vector<std::string>& tokens, bool isSpam) override;
    bool isReady() const override;
    SpamTokens& getGoodTokens() const override;
    SpamTokens& getSpamTokens() const override;

private:
    // The const getters hand these out as non-const references, because the stores are not part of
    // this object.
    SpamTokens& _goodTokens;
    SpamTokens& _spamTokens;
};

}  // namespace util::spam

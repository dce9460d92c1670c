/*
 * Sends each trained message to one of two borrowed stores and judges readiness from their message
 * counts.
 */
#include "util/spam/SpamTokenDatabasesImpl.h"

namespace util::spam {

SpamTokenDatabases::~SpamTokenDatabases() = default;

SpamTokenDatabasesImpl::SpamTokenDatabasesImpl(SpamTokens& goodTokens, SpamTokens& spamTokens)
    : _goodTokens(goodTokens), _spamTokens(spamTokens) {}

// The message count always grows by 1 here, so isReady turns true once one good and one spam
// message are trained.
void SpamTokenDatabasesImpl::train(const std::vector<std::string>& tokens, bool isSpam) {
    (isSpam ? _spamTokens : _goodTokens).addMessage(tokens, 1);
}

bool SpamTokenDatabasesImpl::isReady() const {
    return _goodTokens.getNumberOfMessages() >= 1 && _spamTokens.getNumberOfMessages() >= 1;
}

SpamTokens& SpamTokenDatabasesImpl::getGoodTokens() const { return _goodTokens; }

SpamTokens& SpamTokenDatabasesImpl::getSpamTokens() const { return _spamTokens; }

}  // namespace util::spam

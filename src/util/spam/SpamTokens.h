#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "util/Subject.h"
#include "util/spam/HashedTokens.h"

namespace util::spam {

/// One token store: for every token, in how many trained messages it
/// occurred, and how many messages were trained in all. Observers are told
/// after every training.
class SpamTokens : public Subject {
public:
    /// Trains one message: each distinct token of `tokens` gains 1 however
    /// often it occurs, the message count gains `messages`; then notifies.
    /// Counts stop at the largest 32-bit value instead of wrapping to 0.
    virtual void addMessage(const std::vector<std::string>& tokens, std::uint32_t messages) = 0;

    /// The token's count, 0 for an unknown token (which is not inserted).
    virtual std::uint32_t getTokenCount(std::string_view token) const = 0;

    /// The counts of many tokens, in their order, into `counts`: the same as
    /// getTokenCount for each, but a large store answers a batch faster.
    virtual void getTokenCounts(const HashedTokens& tokens,
                                std::vector<std::uint32_t>& counts) const = 0;

    /// Number of messages trained into the store.
    virtual std::uint32_t getNumberOfMessages() const = 0;

    /// Writes the store to its file, replacing it.
    /// Throws io::file::CouldNotSaveFileException, or
    /// exceptions::IllegalArgumentException for a token holding a 0 byte;
    /// the store and its file are then unchanged.
    virtual void save() = 0;

    /// Number of distinct tokens.
    virtual std::uint32_t getNumberOfTokens() const = 0;

    /// Inserts a token that is not yet in the store, with its count (loading).
    /// A token already there asserts "_spamMap.find(token) == _spamMap.end()"
    /// and takes the new count.
    virtual void addToken(std::string_view token, std::uint32_t count) = 0;
};

}  // namespace util::spam

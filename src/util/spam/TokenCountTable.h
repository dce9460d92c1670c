#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "util/spam/HashedTokens.h"
#include "util/spam/LargeTableAllocator.h"

namespace util::spam {

/// Token -> count map of a token store, built for look-up speed and memory:
/// token bytes live back to back in one arena, and an open-addressing table
/// (linear probing, at most three quarters full) holds for each token its
/// place in the arena, its count and a tag of its hash and length, 12 bytes
/// a slot, so a probe touches the arena only when the tags match. Byte-wise
/// order is only needed when the store is written, so it is produced then
/// (see sortedItems).
class TokenCountTable {
public:
    /// One token of the table: its bytes and its count.
    struct Item {
        std::string_view token;
        std::uint32_t count;
    };

    /// The count of `token`, 0 when it is not in the table. Inserts nothing.
    std::uint32_t count(std::string_view token) const;

    /// The counts of `tokens` in order, looked up in prefetched batches.
    void countMany(const HashedTokens& tokens, std::vector<std::uint32_t>& counts) const;

    /// The place of `token`'s count, inserting the token with count 0 when
    /// absent; `inserted` tells which. A place stays valid until the table
    /// grows (slotCount changes).
    std::uint32_t& findOrInsert(std::string_view token, bool& inserted);

    /// Number of distinct tokens.
    std::size_t size() const { return _size; }

    /// Number of slots; it changes exactly when the table grows.
    std::size_t slotCount() const { return _slots.size(); }

    /// Makes room in the arena for about `bytes` more bytes of tokens.
    void reserveBytes(std::size_t bytes) { _arena.reserve(_arena.size() + bytes); }

    /// Makes room for `tokens` more staged tokens.
    void reserveStaged(std::size_t tokens) { _staged.reserve(_staged.size() + tokens); }

    /// Bulk insertion, as loading a store does it: `stage` each token with
    /// its count, then `placeStaged` puts them all in. Knowing them all, the
    /// table grows once to its final size, and the slots of the tokens a
    /// little ahead are fetched while one is placed.
    void stage(std::string_view token, std::uint32_t count);

    /// Puts the staged tokens in the table; a token that is already there
    /// (staged twice, say) takes the later count. Returns how many were.
    std::size_t placeStaged();

    /// Every token with its count, in ascending byte-wise order of the tokens
    /// (unsigned bytes; a prefix before the longer token).
    std::vector<Item> sortedItems() const;

    /// Bytes held by the table's buffers, for the memory benchmark.
    std::size_t memoryUsage() const;

private:
    struct Slot {
        std::uint32_t offset;  ///< where the token starts in the arena
        std::uint32_t count;
        std::uint32_t tag;  ///< hash bits and length, never 0; 0 marks a free slot
    };
    struct Staged {
        std::uint32_t home;  ///< the low hash bits, all a table's mask can keep
        std::uint32_t offset;
        std::uint32_t count;
        std::uint32_t tag;
    };

    std::string_view tokenOf(std::uint32_t offset, std::uint32_t tag) const;
    /// Starts fetching the slot a token of this hash begins its search at, so
    /// that a batch of look-ups waits for memory once rather than once each.
    void prefetch(std::uint64_t hash) const {
        __builtin_prefetch(&_slots[hash & (_slots.size() - 1)]);
    }
    /// Appends the token to the arena (a long one after its length); gives
    /// where it starts.
    std::uint32_t appendToArena(std::string_view token);
    /// The slot that holds `token`, or the free slot where it would go.
    std::size_t findSlot(std::string_view token, std::uint64_t hash) const;
    /// The same from the hash bits that pick its first slot and its tag.
    std::size_t findSlot(std::string_view token, std::uint64_t home, std::uint32_t tag) const;
    void growTo(std::size_t tokens);

    std::string _arena;
    std::vector<Slot, LargeTableAllocator<Slot>> _slots;
    std::vector<Staged, LargeTableAllocator<Staged>> _staged;
    std::size_t _size = 0;
};

}  // namespace util::spam

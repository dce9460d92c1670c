#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace util::spam {

/// Token -> count map of a token store, built for look-up speed and memory:
/// token bytes live back to back in one arena, entries are three 32-bit words,
/// and an open-addressing index (linear probing, at most half full) points
/// into the entries. Byte-wise order is only needed when the store is
/// written, so it is produced then (see sortedEntries).
class TokenCountTable {
public:
    /// One token of the table: its bytes and its count.
    struct Item {
        std::string_view token;
        std::uint32_t count;
    };

    /// The count of `token`, 0 when it is not in the table. Inserts nothing.
    std::uint32_t count(std::string_view token) const;

    /// True when the token is in the table.
    bool contains(std::string_view token) const;

    /// The index of `token`'s entry, inserting it with count 0 when absent.
    std::uint32_t findOrInsert(std::string_view token);

    /// The count of the entry at `index`, as given by findOrInsert.
    std::uint32_t& countAt(std::uint32_t index) { return _entries[index].count; }

    /// Number of distinct tokens.
    std::size_t size() const { return _entries.size(); }

    /// Prepares room for `tokens` tokens of about `tokenBytes` bytes in all.
    void reserve(std::size_t tokens, std::size_t tokenBytes);

    /// Every token with its count, in ascending byte-wise order of the tokens
    /// (unsigned bytes; a prefix before the longer token).
    std::vector<Item> sortedItems() const;

    /// Bytes held by the table's buffers, for the memory benchmark.
    std::size_t memoryUsage() const;

private:
    struct Entry {
        std::uint32_t offset;
        std::uint32_t length;
        std::uint32_t count;
    };
    static constexpr std::uint32_t EMPTY_SLOT = 0;  // slots hold entry index + 1

    std::string_view tokenOf(const Entry& entry) const {
        return std::string_view(_arena.data() + entry.offset, entry.length);
    }
    /// The slot that holds `token`, or the empty slot where it would go.
    std::size_t findSlot(std::string_view token) const;
    void growIndex(std::size_t minimumSlots);

    std::string _arena;
    std::vector<Entry> _entries;
    std::vector<std::uint32_t> _slots;
};

}  // namespace util::spam

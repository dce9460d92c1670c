#include "util/spam/TokenCountTable.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <stdexcept>

#include "util/spam/TokenHash.h"

namespace util::spam {

namespace {

constexpr std::size_t INITIAL_SLOTS = 64;
constexpr std::size_t LOAD_NUMERATOR = 3;  // at most 3/4 of the slots are used
constexpr std::size_t LOAD_DENOMINATOR = 4;
constexpr int TAG_SHIFT = 32;
constexpr std::size_t LOOKUP_BATCH = 32;  // look-ups whose slots are fetched together
constexpr std::size_t PLACE_PREFETCH_AHEAD = 32;  // staged tokens whose slots are fetched early
constexpr std::size_t MOST_SLOTS = std::size_t{1} << 32;

// The low byte of a tag holds the token's length; 255 says that the token
// is longer and that its length stands in 4 bytes before its bytes.
constexpr std::uint32_t LENGTH_MASK = 0xFF;
constexpr std::uint32_t LONG_TOKEN = 0xFF;
constexpr std::uint32_t HASH_TAG_BITS = 0xFFFFFF00;
constexpr std::uint32_t NEVER_FREE = 0x100;  // a hash bit always set, so no tag is 0

std::uint32_t tagOf(std::uint64_t hash, std::size_t length) {
    const auto lengthByte = static_cast<std::uint32_t>(std::min<std::size_t>(length, LONG_TOKEN));
    return (static_cast<std::uint32_t>(hash >> TAG_SHIFT) & HASH_TAG_BITS) | NEVER_FREE |
           lengthByte;
}

}  // namespace

std::string_view TokenCountTable::tokenOf(std::uint32_t offset, std::uint32_t tag) const {
    const char* bytes = _arena.data() + offset;
    if ((tag & LENGTH_MASK) != LONG_TOKEN) {
        return std::string_view(bytes, tag & LENGTH_MASK);
    }
    std::uint32_t length = 0;
    std::memcpy(&length, bytes, sizeof length);
    return std::string_view(bytes + sizeof length, length);
}

std::uint32_t TokenCountTable::appendToArena(std::string_view token) {
    const std::size_t offset = _arena.size();
    if (offset + token.size() + sizeof(std::uint32_t) > std::numeric_limits<std::uint32_t>::max()) {
        throw std::length_error("token store is full");
    }
    if (token.size() >= LONG_TOKEN) {
        const auto length = static_cast<std::uint32_t>(token.size());
        _arena.append(reinterpret_cast<const char*>(&length), sizeof length);
    }
    _arena.append(token);
    return static_cast<std::uint32_t>(offset);
}

// Inline, because loading calls it for every token.
inline std::size_t TokenCountTable::findSlot(std::string_view token, std::uint64_t home,
                                             std::uint32_t tag) const {
    const std::size_t mask = _slots.size() - 1;
    std::size_t index = home & mask;
    while (_slots[index].tag != 0) {
        const Slot& slot = _slots[index];
        // Equal tags mean equal lengths, so short tokens compare at once.
        if (slot.tag == tag && ((tag & LENGTH_MASK) != LONG_TOKEN
                                    ? sameBytes(_arena.data() + slot.offset, token.data(),
                                                token.size())
                                    : tokenOf(slot.offset, slot.tag) == token)) {
            return index;
        }
        index = (index + 1) & mask;
    }
    return index;
}

std::size_t TokenCountTable::findSlot(std::string_view token, std::uint64_t hash) const {
    return findSlot(token, hash, tagOf(hash, token.size()));
}

std::uint32_t TokenCountTable::count(std::string_view token) const {
    if (_slots.empty()) {
        return 0;
    }
    return _slots[findSlot(token, hashToken(token))].count;  // a free slot counts 0
}

void TokenCountTable::countMany(const HashedTokens& tokens,
                                std::vector<std::uint32_t>& counts) const {
    const std::size_t total = tokens.tokens.size();
    counts.assign(total, 0);
    if (_slots.empty()) {
        return;
    }
    for (std::size_t start = 0; start < total; start += LOOKUP_BATCH) {
        const std::size_t end = std::min(total, start + LOOKUP_BATCH);
        for (std::size_t i = start; i < end; ++i) {
            prefetch(tokens.hashes[i]);
        }
        for (std::size_t i = start; i < end; ++i) {
            counts[i] = _slots[findSlot(tokens.tokens[i], tokens.hashes[i])].count;
        }
    }
}

std::uint32_t& TokenCountTable::findOrInsert(std::string_view token, bool& inserted) {
    const std::uint64_t hash = hashToken(token);
    if ((_size + 1) * LOAD_DENOMINATOR > _slots.size() * LOAD_NUMERATOR) {
        growTo(_size + 1);
    }
    Slot& slot = _slots[findSlot(token, hash)];
    inserted = slot.tag == 0;
    if (inserted) {
        slot = {appendToArena(token), 0, tagOf(hash, token.size())};
        ++_size;
    }
    return slot.count;
}

void TokenCountTable::stage(std::string_view token, std::uint32_t count) {
    const std::uint64_t hash = hashToken(token);
    _staged.push_back({static_cast<std::uint32_t>(hash), appendToArena(token), count,
                       tagOf(hash, token.size())});
}

std::size_t TokenCountTable::placeStaged() {
    growTo(_size + _staged.size());
    const std::size_t mask = _slots.size() - 1;
    std::size_t repeated = 0;
    for (std::size_t next = 0; next < _staged.size(); ++next) {
        // A large table is met at random; fetching the slots of the tokens a
        // little ahead lets many waits for memory overlap instead of queueing.
        if (next + PLACE_PREFETCH_AHEAD < _staged.size()) {
            __builtin_prefetch(&_slots[_staged[next + PLACE_PREFETCH_AHEAD].home & mask], 1);
        }
        const Staged& staged = _staged[next];
        // The staged token's bytes are read only when a tag matches, so
        // that the arena, which is in file order, is not read at random.
        // In staged order a token staged twice ends with its later count.
        Slot& slot = _slots[findSlot(tokenOf(staged.offset, staged.tag), staged.home, staged.tag)];
        if (slot.tag == 0) {
            slot = {staged.offset, staged.count, staged.tag};
            ++_size;
        } else {
            slot.count = staged.count;
            ++repeated;
        }
    }
    _staged = {};
    return repeated;
}

void TokenCountTable::growTo(std::size_t tokens) {
    const std::size_t wanted = std::bit_ceil(
        std::max(INITIAL_SLOTS, (tokens * LOAD_DENOMINATOR + LOAD_NUMERATOR - 1) / LOAD_NUMERATOR));
    // Grow at least twofold, so that a run of inserts rehashes rarely.
    const std::size_t slotCount = std::max(wanted, _slots.size() * 2);
    if (slotCount <= _slots.size() || wanted <= _slots.size()) {
        return;
    }
    // A staged token keeps 32 bits of its hash, so no table is indexed by more.
    if (slotCount > MOST_SLOTS) {
        throw std::length_error("token store is full");
    }
    const auto old = std::move(_slots);
    _slots.assign(slotCount, Slot{0, 0, 0});
    const std::size_t mask = slotCount - 1;
    for (const Slot& slot : old) {
        if (slot.tag == 0) {
            continue;
        }
        std::size_t index = hashToken(tokenOf(slot.offset, slot.tag)) & mask;
        while (_slots[index].tag != 0) {
            index = (index + 1) & mask;
        }
        _slots[index] = slot;
    }
}

std::vector<TokenCountTable::Item> TokenCountTable::sortedItems() const {
    std::vector<Item> items;
    items.reserve(_size);
    for (const Slot& slot : _slots) {
        if (slot.tag != 0) {
            items.push_back({tokenOf(slot.offset, slot.tag), slot.count});
        }
    }
    // string_view compares like memcmp, that is by unsigned bytes.
    std::sort(items.begin(), items.end(),
              [](const Item& left, const Item& right) { return left.token < right.token; });
    return items;
}

std::size_t TokenCountTable::memoryUsage() const {
    return _arena.capacity() + _slots.capacity() * sizeof(Slot);
}

}  // namespace util::spam

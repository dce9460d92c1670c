#include "util/spam/TokenCountTable.h"

#include <algorithm>
#include <bit>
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

std::uint32_t tagOf(std::uint64_t hash) {
    return static_cast<std::uint32_t>(hash >> TAG_SHIFT) | 1u;
}

}  // namespace

std::size_t TokenCountTable::findSlot(std::string_view token, std::uint64_t hash) const {
    const std::size_t mask = _slots.size() - 1;
    const std::uint32_t tag = tagOf(hash);
    std::size_t index = hash & mask;
    while (_slots[index].tag != 0) {
        const Slot& slot = _slots[index];
        if (slot.tag == tag && slot.length == token.size() &&
            sameBytes(_arena.data() + slot.offset, token.data(), token.size())) {
            return index;
        }
        index = (index + 1) & mask;
    }
    return index;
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

bool TokenCountTable::contains(std::string_view token) const {
    return !_slots.empty() && _slots[findSlot(token, hashToken(token))].tag != 0;
}

std::uint32_t& TokenCountTable::findOrInsert(std::string_view token, bool& inserted) {
    return findOrInsert(token, hashToken(token), inserted);
}

std::uint32_t& TokenCountTable::findOrInsert(std::string_view token, std::uint64_t hash,
                                             bool& inserted) {
    if ((_size + 1) * LOAD_DENOMINATOR > _slots.size() * LOAD_NUMERATOR) {
        growTo(_size + 1);
    }
    Slot& slot = _slots[findSlot(token, hash)];
    inserted = slot.tag == 0;
    if (inserted) {
        if (_arena.size() + token.size() > std::numeric_limits<std::uint32_t>::max()) {
            throw std::length_error("token store is full");
        }
        slot = {static_cast<std::uint32_t>(_arena.size()), static_cast<std::uint32_t>(token.size()),
                0, tagOf(hash)};
        _arena.append(token);
        ++_size;
    }
    return slot.count;
}

void TokenCountTable::growTo(std::size_t tokens) {
    const std::size_t wanted = std::bit_ceil(
        std::max(INITIAL_SLOTS, (tokens * LOAD_DENOMINATOR + LOAD_NUMERATOR - 1) / LOAD_NUMERATOR));
    // Grow at least twofold, so that a run of inserts rehashes rarely.
    const std::size_t slotCount = std::max(wanted, _slots.size() * 2);
    if (slotCount <= _slots.size() || wanted <= _slots.size()) {
        return;
    }
    std::vector<Slot> old = std::move(_slots);
    _slots.assign(slotCount, Slot{0, 0, 0, 0});
    const std::size_t mask = slotCount - 1;
    for (const Slot& slot : old) {
        if (slot.tag == 0) {
            continue;
        }
        std::size_t index = hashToken(tokenOf(slot)) & mask;
        while (_slots[index].tag != 0) {
            index = (index + 1) & mask;
        }
        _slots[index] = slot;
    }
}

void TokenCountTable::reserve(std::size_t tokens, std::size_t tokenBytes) {
    _arena.reserve(_arena.size() + tokenBytes);
    growTo(_size + tokens);
}

std::vector<TokenCountTable::Item> TokenCountTable::sortedItems() const {
    std::vector<Item> items;
    items.reserve(_size);
    for (const Slot& slot : _slots) {
        if (slot.tag != 0) {
            items.push_back({tokenOf(slot), slot.count});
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

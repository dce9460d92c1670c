#include "util/spam/TokenCountTable.h"

#include <algorithm>
#include <bit>
#include <stdexcept>

#include "util/spam/TokenHash.h"

namespace util::spam {

namespace {
constexpr std::size_t INITIAL_SLOTS = 64;
constexpr std::size_t MAX_LOAD_DIVISOR = 2;  // the index is never more than half full
}  // namespace

std::size_t TokenCountTable::findSlot(std::string_view token) const {
    const std::size_t mask = _slots.size() - 1;
    std::size_t slot = hashToken(token) & mask;
    while (_slots[slot] != EMPTY_SLOT) {
        const Entry& entry = _entries[_slots[slot] - 1];
        if (entry.length == token.size() && tokenOf(entry) == token) {
            return slot;
        }
        slot = (slot + 1) & mask;
    }
    return slot;
}

std::uint32_t TokenCountTable::count(std::string_view token) const {
    if (_slots.empty()) {
        return 0;
    }
    const std::uint32_t occupant = _slots[findSlot(token)];
    return occupant == EMPTY_SLOT ? 0 : _entries[occupant - 1].count;
}

bool TokenCountTable::contains(std::string_view token) const {
    return !_slots.empty() && _slots[findSlot(token)] != EMPTY_SLOT;
}

std::uint32_t TokenCountTable::findOrInsert(std::string_view token) {
    if ((_entries.size() + 1) * MAX_LOAD_DIVISOR > _slots.size()) {
        growIndex((_entries.size() + 1) * MAX_LOAD_DIVISOR);
    }
    const std::size_t slot = findSlot(token);
    if (_slots[slot] != EMPTY_SLOT) {
        return _slots[slot] - 1;
    }
    if (_arena.size() + token.size() > UINT32_MAX || _entries.size() >= UINT32_MAX - 1) {
        throw std::length_error("token store is full");
    }
    const auto index = static_cast<std::uint32_t>(_entries.size());
    _entries.push_back({static_cast<std::uint32_t>(_arena.size()),
                        static_cast<std::uint32_t>(token.size()), 0});
    _arena.append(token);
    _slots[slot] = index + 1;
    return index;
}

void TokenCountTable::growIndex(std::size_t minimumSlots) {
    const std::size_t slotCount = std::bit_ceil(std::max(minimumSlots, INITIAL_SLOTS));
    if (slotCount <= _slots.size()) {
        return;
    }
    _slots.assign(slotCount, EMPTY_SLOT);
    const std::size_t mask = slotCount - 1;
    for (std::uint32_t index = 0; index < _entries.size(); ++index) {
        std::size_t slot = hashToken(tokenOf(_entries[index])) & mask;
        while (_slots[slot] != EMPTY_SLOT) {
            slot = (slot + 1) & mask;
        }
        _slots[slot] = index + 1;
    }
}

void TokenCountTable::reserve(std::size_t tokens, std::size_t tokenBytes) {
    _entries.reserve(tokens);
    _arena.reserve(tokenBytes);
    growIndex(tokens * MAX_LOAD_DIVISOR);
}

std::vector<TokenCountTable::Item> TokenCountTable::sortedItems() const {
    std::vector<Item> items;
    items.reserve(_entries.size());
    for (const Entry& entry : _entries) {
        items.push_back({tokenOf(entry), entry.count});
    }
    // string_view compares like memcmp, that is by unsigned bytes.
    std::sort(items.begin(), items.end(),
              [](const Item& left, const Item& right) { return left.token < right.token; });
    return items;
}

std::size_t TokenCountTable::memoryUsage() const {
    return _arena.capacity() + _entries.capacity() * sizeof(Entry) +
           _slots.capacity() * sizeof(std::uint32_t);
}

}  // namespace util::spam

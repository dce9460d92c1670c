#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

namespace util::spam {

/// A fast, well-mixed hash for short byte strings; used by the token tables.
inline std::uint64_t hashToken(std::string_view token) {
    constexpr std::uint64_t MULTIPLIER = 0x9E3779B97F4A7C15ULL;
    std::uint64_t hash = token.size() * MULTIPLIER;
    const char* bytes = token.data();
    std::size_t remaining = token.size();
    while (remaining >= 8) {
        std::uint64_t chunk = 0;
        std::memcpy(&chunk, bytes, 8);
        hash = (hash ^ chunk) * MULTIPLIER;
        hash ^= hash >> 29;
        bytes += 8;
        remaining -= 8;
    }
    std::uint64_t tail = 0;
    std::memcpy(&tail, bytes, remaining);
    hash = (hash ^ tail) * MULTIPLIER;
    // Final avalanche, so that the low bits the tables index by depend on every byte.
    hash ^= hash >> 33;
    hash *= 0xFF51AFD7ED558CCDULL;
    hash ^= hash >> 33;
    hash *= 0xC4CEB9FE1A85EC53ULL;
    hash ^= hash >> 33;
    return hash;
}

}  // namespace util::spam

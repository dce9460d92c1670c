#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

namespace util::spam {

namespace detail {

inline std::uint64_t load64(const char* bytes) {
    std::uint64_t value = 0;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

inline std::uint64_t load32(const char* bytes) {
    std::uint32_t value = 0;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

}  // namespace detail

/// A fast, well-mixed hash for short byte strings; used by the in-memory
/// token tables only (it is never stored, so it may change freely). The last
/// 1 to 8 bytes are read as whole words, overlapping earlier ones, instead of
/// byte by byte.
inline std::uint64_t hashToken(std::string_view token) {
    constexpr std::uint64_t MULTIPLIER = 0x9E3779B97F4A7C15ULL;
    const char* bytes = token.data();
    const std::size_t size = token.size();
    std::uint64_t hash = size * MULTIPLIER;
    std::size_t position = 0;
    for (; position + 8 < size; position += 8) {
        hash = (hash ^ detail::load64(bytes + position)) * MULTIPLIER;
        hash ^= hash >> 29;
    }
    std::uint64_t tail = 0;
    if (size >= 8) {
        tail = detail::load64(bytes + size - 8);
    } else if (size >= 4) {
        tail = detail::load32(bytes) << 32 | detail::load32(bytes + size - 4);
    } else if (size > 0) {
        tail = static_cast<std::uint64_t>(static_cast<unsigned char>(bytes[0])) << 16 |
               static_cast<std::uint64_t>(static_cast<unsigned char>(bytes[size / 2])) << 8 |
               static_cast<unsigned char>(bytes[size - 1]);
    }
    hash = (hash ^ tail) * MULTIPLIER;
    // Final avalanche, so that the low bits the tables index by depend on every byte.
    hash ^= hash >> 33;
    hash *= 0xFF51AFD7ED558CCDULL;
    hash ^= hash >> 33;
    hash *= 0xC4CEB9FE1A85EC53ULL;
    hash ^= hash >> 33;
    return hash;
}

/// Whether two byte strings of the same length are equal; compares whole
/// words, or single bytes, for the short strings tokens are.
inline bool sameBytes(const char* left, const char* right, std::size_t size) {
    if (size >= 8 && size <= 16) {
        return detail::load64(left) == detail::load64(right) &&
               detail::load64(left + size - 8) == detail::load64(right + size - 8);
    }
    if (size > 16 && size <= 32) {
        return sameBytes(left, right, 16) &&
               sameBytes(left + size - 16, right + size - 16, 16);
    }
    if (size >= 4 && size < 8) {
        return detail::load32(left) == detail::load32(right) &&
               detail::load32(left + size - 4) == detail::load32(right + size - 4);
    }
    if (size > 0 && size < 4) {
        // The first, middle and last byte are every byte of so short a string.
        return left[0] == right[0] && left[size / 2] == right[size / 2] &&
               left[size - 1] == right[size - 1];
    }
    return std::memcmp(left, right, size) == 0;
}

}  // namespace util::spam

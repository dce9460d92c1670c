#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace util::spam {

/// Tokens to look up, each with its hashToken value, so that a message's
/// tokens are hashed once however many stores they are looked up in.
struct HashedTokens {
    std::vector<std::string_view> tokens;
    std::vector<std::uint64_t> hashes;  ///< hashToken(tokens[i]) for each i
};

}  // namespace util::spam

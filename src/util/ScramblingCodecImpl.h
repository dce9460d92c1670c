#pragma once

#include <cstddef>
#include <string>

#include "util/Decoder.h"
#include "util/Encoder.h"

namespace util {

/// The key compiled into the program for the configuration file.
inline constexpr const char* CONFIGURATION_KEY = "LpYxuTgsfvahl9796";

/// XOR with a repeating key, so the configuration is unreadable at a glance.
/// Not a cipher: it only keeps casual readers out. Encoding and decoding are
/// the same operation; each direction has its own key position, so the two
/// can be interleaved. Shared positions: one caller at a time.
class ScramblingCodecImpl : public Encoder, public Decoder {
public:
    explicit ScramblingCodecImpl(const std::string& key);

    std::string encode(const std::string& bytes) override;
    void reset() override;
    std::string decode(const std::string& bytes) override;

private:
    std::string transform(const std::string& bytes, std::size_t& position) const;

    std::size_t _encodePosition = 0;
    std::size_t _decodePosition = 0;
    std::string _key;
};

}  // namespace util

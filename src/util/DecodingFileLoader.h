#pragma once

#include "io/file/FileLoader.h"
#include "util/Decoder.h"
#include "util/Encoder.h"

namespace util {

/// Loads a scrambled file and unscrambles it from key position 0.
class DecodingFileLoader : public io::file::FileLoader {
public:
    /// `encoder` is the same codec as `decoder`; only its reset is used.
    /// Nothing is owned.
    DecodingFileLoader(Encoder& encoder, Decoder& decoder, io::file::FileLoader& plainLoader);

    DecodingFileLoader(const DecodingFileLoader&) = delete;
    DecodingFileLoader& operator=(const DecodingFileLoader&) = delete;

    /// Throws what the plain loader throws.
    std::string load(const std::string& fileName, std::uint64_t byteCount) override;

private:
    Encoder& _encoder;
    Decoder& _decoder;
    io::file::FileLoader& _plainLoader;
};

}  // namespace util

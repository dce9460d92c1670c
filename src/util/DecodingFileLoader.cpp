/*
 * Loads a file through a plain loader and unscrambles it with a decoder.
 */
#include "util/DecodingFileLoader.h"

namespace util {

DecodingFileLoader::DecodingFileLoader(Encoder& encoder, Decoder& decoder,
                                       io::file::FileLoader& plainLoader)
    : _encoder(encoder), _decoder(decoder), _plainLoader(plainLoader) {}

std::string DecodingFileLoader::load(const std::string& fileName, std::uint64_t byteCount) {
    // Moves every position of the shared codec back to the start, including the decode position,
    // so each file decodes from key position 0 however much was decoded before.
    _encoder.reset();
    return _decoder.decode(_plainLoader.load(fileName, byteCount));
}

}  // namespace util

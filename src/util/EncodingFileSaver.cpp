/*
 * Scrambles data with an encoder and saves it through a plain saver.
 */
#include "util/EncodingFileSaver.h"

namespace util {

EncodingFileSaver::EncodingFileSaver(Encoder& encoder, io::file::FileSaver& plainSaver)
    : _encoder(encoder), _plainSaver(plainSaver) {}

void EncodingFileSaver::save(const std::string& fileName, const std::string& data,
                             std::ios_base::openmode extraMode) {
    // Each file is encoded from key position 0, the same start DecodingFileLoader decodes from.
    _encoder.reset();
    _plainSaver.save(fileName, _encoder.encode(data), extraMode);
}

}  // namespace util

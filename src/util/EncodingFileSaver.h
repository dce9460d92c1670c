#pragma once

#include "io/file/FileSaver.h"
#include "util/Encoder.h"

namespace util {

/// Scrambles data from key position 0 and saves it through the plain saver.
class EncodingFileSaver : public io::file::FileSaver {
public:
    /// Nothing is owned.
    EncodingFileSaver(Encoder& encoder, io::file::FileSaver& plainSaver);

    EncodingFileSaver(const EncodingFileSaver&) = delete;
    EncodingFileSaver& operator=(const EncodingFileSaver&) = delete;

    /// Throws what the plain saver throws.
    void save(const std::string& fileName, const std::string& data,
              std::ios_base::openmode extraMode) override;

private:
    Encoder& _encoder;
    io::file::FileSaver& _plainSaver;
};

}  // namespace util

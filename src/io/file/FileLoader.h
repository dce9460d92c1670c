#pragma once

#include <cstdint>
#include <string>

namespace io::file {

/// Whole-file loading, as the stores and the configuration reach the disk.
class FileLoader {
public:
    virtual ~FileLoader();

    /// The first `byteCount` bytes of the file, all of it for 0.
    /// Throws CouldNotLoadFileException (see FileHelper::loadFile).
    virtual std::string load(const std::string& fileName, std::uint64_t byteCount) = 0;
};

}  // namespace io::file

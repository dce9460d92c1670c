#pragma once

#include "io/file/FileLoader.h"

namespace io::file {

/// A FileLoader with no files behind it: every load fails as a missing file
/// does, so a token store built on it starts empty and lives in memory only.
class AbsentFileLoader : public FileLoader {
public:
    /// Always throws CouldNotLoadFileException naming the file.
    std::string load(const std::string& fileName, std::uint64_t byteCount) override;
};

}  // namespace io::file

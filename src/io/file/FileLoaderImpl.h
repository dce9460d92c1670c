#pragma once

#include "io/file/FileLoader.h"

namespace io::file {

/// FileLoader on FileHelper::loadFile; holds no state.
class FileLoaderImpl : public FileLoader {
public:
    std::string load(const std::string& fileName, std::uint64_t byteCount) override;
};

}  // namespace io::file

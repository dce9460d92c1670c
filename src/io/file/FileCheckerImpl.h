#pragma once

#include "io/file/FileChecker.h"

namespace io::file {

/// FileChecker on FileHelper::fileExists; holds no state.
class FileCheckerImpl : public FileChecker {
public:
    bool exists(const std::string& fileName) override;
};

}  // namespace io::file

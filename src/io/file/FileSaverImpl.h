#pragma once

#include "io/file/FileSaver.h"

namespace io::file {

/// FileSaver on FileHelper::saveFile; holds no state.
class FileSaverImpl : public FileSaver {
public:
    void save(const std::string& fileName, const std::string& data,
              std::ios_base::openmode extraMode) override;
};

}  // namespace io::file

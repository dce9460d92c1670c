#pragma once

#include <ios>
#include <string>

namespace io::file {

/// Whole-file saving, as the stores and the configuration reach the disk.
class FileSaver {
public:
    virtual ~FileSaver();

    /// Replaces the file with `data`; a failed save leaves the old file intact.
    /// Throws CouldNotSaveFileException (see FileHelper::saveFile).
    virtual void save(const std::string& fileName, const std::string& data,
                      std::ios_base::openmode extraMode) = 0;
};

}  // namespace io::file

#pragma once

#include <string>

namespace io::file {

/// Tells whether a file can be read.
class FileChecker {
public:
    virtual ~FileChecker();

    /// True when the file can be opened for reading. Throws nothing.
    virtual bool exists(const std::string& fileName) = 0;
};

}  // namespace io::file

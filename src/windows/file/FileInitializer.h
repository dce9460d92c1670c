#pragma once

#include <string>

namespace windows::file {

/// Makes a data file ready for use by everyone who runs the program.
class FileInitializer {
public:
    virtual ~FileInitializer();

    /// Creates the file empty when it is missing and lets everyone read and
    /// write it. An existing file keeps its content, even one this user cannot
    /// read. Throws FileInitializerException with "The file <name> could not be
    /// created." or "... could not be set with the proper access rights. ..."
    /// and the cause's message.
    virtual void initializeFile(const std::string& fileName) = 0;
};

}  // namespace windows::file

#pragma once

#include "io/file/FileChecker.h"
#include "io/file/FileSaver.h"
#include "windows/file/FileInitializer.h"
#include "windows/security/FilePermission.h"

namespace windows::file {

/// FileInitializer over a checker, a saver and the file rights, all borrowed.
class FileInitializerImpl : public FileInitializer {
public:
    FileInitializerImpl(io::file::FileChecker& checker, io::file::FileSaver& saver,
                        windows::security::FilePermission& permission)
        : _checker(checker), _saver(saver), _permission(permission) {}

    void initializeFile(const std::string& fileName) override;

private:
    io::file::FileChecker& _checker;                 // borrowed
    io::file::FileSaver& _saver;                     // borrowed
    windows::security::FilePermission& _permission;  // borrowed
};

}  // namespace windows::file

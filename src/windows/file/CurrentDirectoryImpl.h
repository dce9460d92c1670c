#pragma once

#include "windows/file/CurrentDirectory.h"

namespace windows::file {

/// CurrentDirectory on getcwd/chdir; holds no state.
class CurrentDirectoryImpl : public CurrentDirectory {
public:
    void setCurrentDirectory(const std::string& path) override;
    std::string getCurrentDirectory() const override;
};

}  // namespace windows::file

#pragma once

#include <map>
#include <string>

#include "io/file/FileLoader.h"
#include "io/file/FileSaver.h"

namespace tests::fakes {

/// Files kept in a map: loading a name that was never saved fails as a
/// missing file does.
class InMemoryFiles : public io::file::FileLoader, public io::file::FileSaver {
public:
    std::string load(const std::string& fileName, std::uint64_t byteCount) override;
    void save(const std::string& fileName, const std::string& data,
              std::ios_base::openmode extraMode) override;

    std::map<std::string, std::string> files;
};

}  // namespace tests::fakes

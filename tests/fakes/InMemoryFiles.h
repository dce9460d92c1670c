#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "io/file/FileChecker.h"
#include "io/file/FileLoader.h"
#include "io/file/FileSaver.h"

namespace tests::fakes {

/// Loader, saver and checker over a map of file name to bytes. A missing file
/// fails to load with io::file::CouldNotLoadFileException; a name made to
/// fail (failSavingTo) fails to save with io::file::CouldNotSaveFileException
/// and keeps its old bytes.
class InMemoryFiles : public io::file::FileLoader,
                      public io::file::FileSaver,
                      public io::file::FileChecker {
public:
    std::string load(const std::string& fileName, std::uint64_t byteCount) override;
    void save(const std::string& fileName, const std::string& data,
              std::ios_base::openmode extraMode) override;
    bool exists(const std::string& fileName) override;

    /// Every later save to `fileName` fails.
    void failSavingTo(const std::string& fileName) { _unwritable.insert(fileName); }

    /// The files by name.
    std::map<std::string, std::string> files;

    /// The names saved to, in order.
    std::vector<std::string> saves;

private:
    std::set<std::string> _unwritable;
};

}  // namespace tests::fakes

#include "fakes/InMemoryFiles.h"

#include "io/file/CouldNotLoadFileException.h"

namespace tests::fakes {

std::string InMemoryFiles::load(const std::string& fileName, std::uint64_t byteCount) {
    const auto found = files.find(fileName);
    if (found == files.end()) {
        throw io::file::CouldNotLoadFileException("no such file: " + fileName);
    }
    return byteCount == 0 ? found->second : found->second.substr(0, byteCount);
}

void InMemoryFiles::save(const std::string& fileName, const std::string& data,
                         std::ios_base::openmode) {
    files[fileName] = data;
}

}  // namespace tests::fakes

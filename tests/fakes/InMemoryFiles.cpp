/*
 * Loads, saves and checks files against the public `files` map, throwing the project's file
 * exceptions where real files would fail.
 */
#include "fakes/InMemoryFiles.h"

#include "io/file/CouldNotLoadFileException.h"
#include "io/file/CouldNotSaveFileException.h"

namespace tests::fakes {

std::string InMemoryFiles::load(const std::string& fileName, std::uint64_t byteCount) {
    const auto found = files.find(fileName);
    // byteCount is a minimum length: a 10-byte entry asked for 20 bytes fails, and 0 means the
    // whole entry.
    if (found == files.end() || found->second.size() < byteCount) {
        throw io::file::CouldNotLoadFileException("cannot load " + fileName);
    }
    return byteCount == 0 ? found->second : found->second.substr(0, byteCount);
}

// The open mode is ignored, so every save replaces the whole entry.
void InMemoryFiles::save(const std::string& fileName, const std::string& data,
                         std::ios_base::openmode) {
    // The check comes before writing, so a failed save keeps the old bytes and is not added to
    // saves.
    if (_unwritable.count(fileName) != 0) {
        throw io::file::CouldNotSaveFileException("cannot save " + fileName);
    }
    files[fileName] = data;
    saves.push_back(fileName);
}

bool InMemoryFiles::exists(const std::string& fileName) { return files.count(fileName) != 0; }

}  // namespace tests::fakes

/*
 * Forwards each file-access interface to the matching FileHelper static method, adding no state
 * and no handling of its own.
 */
#include "io/file/FileCheckerImpl.h"
#include "io/file/FileHelper.h"
#include "io/file/FileLoaderImpl.h"
#include "io/file/FileSaverImpl.h"

namespace io::file {

std::string FileLoaderImpl::load(const std::string& fileName, std::uint64_t byteCount) {
    return FileHelper::loadFile(fileName, byteCount);
}

// extraMode passes through: std::ios::app appends in place, anything else replaces atomically.
void FileSaverImpl::save(const std::string& fileName, const std::string& data,
                         std::ios_base::openmode extraMode) {
    FileHelper::saveFile(fileName, data, extraMode);
}

bool FileCheckerImpl::exists(const std::string& fileName) {
    return FileHelper::fileExists(fileName);
}

}  // namespace io::file

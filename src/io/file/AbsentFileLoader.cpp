/*
 * Loader whose every load throws CouldNotLoadFileException, so callers treat each file as missing.
 */
#include "io/file/AbsentFileLoader.h"

#include "io/file/CouldNotLoadFileException.h"

namespace io::file {

std::string AbsentFileLoader::load(const std::string& fileName, std::uint64_t) {
    throw CouldNotLoadFileException("No file is kept for " + fileName +
                                    "; the store lives in memory.");
}

}  // namespace io::file

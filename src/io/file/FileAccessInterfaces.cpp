/*
 * Defines the out-of-line virtual destructors of the three abstract file-access interfaces.
 */
#include "io/file/FileChecker.h"
#include "io/file/FileLoader.h"
#include "io/file/FileSaver.h"

namespace io::file {

FileLoader::~FileLoader() = default;
FileSaver::~FileSaver() = default;
FileChecker::~FileChecker() = default;

}  // namespace io::file

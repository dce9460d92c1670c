/*
 * Out-of-line virtual destructor of the FileInitializer interface.
 */
#include "windows/file/FileInitializer.h"

namespace windows::file {

FileInitializer::~FileInitializer() = default;

}  // namespace windows::file

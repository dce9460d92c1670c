/*
 * Out-of-line virtual destructor of the FileVersion interface.
 */
#include "windows/file/FileVersion.h"

namespace windows::file {

FileVersion::~FileVersion() = default;

}  // namespace windows::file

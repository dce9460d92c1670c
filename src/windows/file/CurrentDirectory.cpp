/*
 * Out-of-line virtual destructor of the CurrentDirectory interface.
 */
#include "windows/file/CurrentDirectory.h"

namespace windows::file {

CurrentDirectory::~CurrentDirectory() = default;

}  // namespace windows::file

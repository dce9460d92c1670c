/*
 * Holds only the out-of-line virtual destructor of the FilePermission interface.
 */
#include "windows/security/FilePermission.h"

namespace windows::security {

FilePermission::~FilePermission() = default;

}  // namespace windows::security

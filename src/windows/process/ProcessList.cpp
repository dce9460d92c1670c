/*
 * Defines the interface's defaulted virtual destructor out of line.
 */
#include "windows/process/ProcessList.h"

namespace windows::process {

ProcessList::~ProcessList() = default;

}  // namespace windows::process

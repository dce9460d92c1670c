/*
 * Holds only the out-of-line virtual destructor of the NamedMutex interface.
 */
#include "windows/synchronization/NamedMutex.h"

namespace windows::synchronization {

NamedMutex::~NamedMutex() = default;

}  // namespace windows::synchronization

/*
 * Gives the abstract error-text mapper its out-of-line virtual destructor.
 */
#include "platform/errorresources/ErrorMapper.h"

namespace platform::errorresources {

ErrorMapper::~ErrorMapper() = default;

}  // namespace platform::errorresources

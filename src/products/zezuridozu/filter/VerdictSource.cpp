/*
 * Defines the out-of-line virtual destructor of the VerdictSource interface.
 */
#include "products/zezuridozu/filter/VerdictSource.h"

namespace products::zezuridozu::filter {

VerdictSource::~VerdictSource() = default;

}  // namespace products::zezuridozu::filter

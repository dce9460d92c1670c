/*
 * Gives the abstract process guard its out-of-line virtual destructor.
 */
#include "products/zezuridozu/filter/ProcessGuard.h"

namespace products::zezuridozu::filter {

ProcessGuard::~ProcessGuard() = default;

}  // namespace products::zezuridozu::filter

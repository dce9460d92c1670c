/*
 * Defines the out-of-line virtual destructor of the SessionGate interface.
 */
#include "products/zezuridozu/filter/SessionGate.h"

namespace products::zezuridozu::filter {

SessionGate::~SessionGate() = default;

}  // namespace products::zezuridozu::filter

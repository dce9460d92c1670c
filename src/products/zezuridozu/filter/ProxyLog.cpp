/*
 * Defines the out-of-line virtual destructor of the ProxyLog interface.
 */
#include "products/zezuridozu/filter/ProxyLog.h"

namespace products::zezuridozu::filter {

ProxyLog::~ProxyLog() = default;

}  // namespace products::zezuridozu::filter

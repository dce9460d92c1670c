/*
 * Defines the out-of-line virtual destructor of the UpstreamConnector interface.
 */
#include "products/zezuridozu/filter/UpstreamConnector.h"

namespace products::zezuridozu::filter {

UpstreamConnector::~UpstreamConnector() = default;

}  // namespace products::zezuridozu::filter

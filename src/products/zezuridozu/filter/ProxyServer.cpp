/*
 * Defines the out-of-line virtual destructor of the ProxyServer interface.
 */
#include "products/zezuridozu/filter/ProxyServer.h"

namespace products::zezuridozu::filter {

ProxyServer::~ProxyServer() = default;

}  // namespace products::zezuridozu::filter

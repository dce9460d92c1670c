/*
 * Defines the byte-stream interface's virtual destructor out of line.
 */
#include "products/zezuridozu/filter/ByteStream.h"

namespace products::zezuridozu::filter {

ByteStream::~ByteStream() = default;

}  // namespace products::zezuridozu::filter

/*
 * Defines the out-of-line virtual destructor of the ClassificationPath interface.
 */
#include "products/zezuridozu/gui/ClassificationPath.h"

namespace products::zezuridozu::gui {

ClassificationPath::~ClassificationPath() = default;

}  // namespace products::zezuridozu::gui

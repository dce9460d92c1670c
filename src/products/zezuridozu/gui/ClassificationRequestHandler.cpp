/*
 * Defines the out-of-line virtual destructor of the ClassificationRequestHandler interface.
 */
#include "products/zezuridozu/gui/ClassificationRequestHandler.h"

namespace products::zezuridozu::gui {

ClassificationRequestHandler::~ClassificationRequestHandler() = default;

}  // namespace products::zezuridozu::gui

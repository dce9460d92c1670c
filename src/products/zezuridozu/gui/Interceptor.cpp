#include "products/zezuridozu/gui/Interceptor.h"

namespace products::zezuridozu::gui {

Interceptor::~Interceptor() = default;

}  // namespace products::zezuridozu::gui

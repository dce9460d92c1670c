/*
 * Defines the abstract advisor's virtual destructor in one place.
 */
#include "products/zezuridozu/gui/TrainingOffAdvisor.h"

namespace products::zezuridozu::gui {

// Out of line, so every implementation shares this one destructor definition.
TrainingOffAdvisor::~TrainingOffAdvisor() = default;

}  // namespace products::zezuridozu::gui

/*
 * Defines the training presenter interface's virtual destructor once.
 */
#include "products/zezuridozu/gui/TrainingPresenter.h"

namespace products::zezuridozu::gui {

// Out of line, so implementations share one destructor definition.
TrainingPresenter::~TrainingPresenter() = default;

}  // namespace products::zezuridozu::gui

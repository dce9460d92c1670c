/*
 * Out-of-line home of the presenter interface's virtual destructor.
 */
#include "products/zezuridozu/gui/MessageDialogPresenter.h"

namespace products::zezuridozu::gui {

MessageDialogPresenter::~MessageDialogPresenter() = default;

}  // namespace products::zezuridozu::gui

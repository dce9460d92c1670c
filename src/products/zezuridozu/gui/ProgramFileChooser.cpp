/*
 * Out-of-line home of the chooser interface's virtual destructor.
 */
#include "products/zezuridozu/gui/ProgramFileChooser.h"

namespace products::zezuridozu::gui {

ProgramFileChooser::~ProgramFileChooser() = default;

}  // namespace products::zezuridozu::gui

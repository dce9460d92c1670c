#include "windows/window/StandardErrorMessageBoxImpl.h"

namespace windows::window {

MessageBoxPresenter::~MessageBoxPresenter() = default;

StandardErrorMessageBoxImpl::StandardErrorMessageBoxImpl(std::ostream& output) : _output(output) {}

void StandardErrorMessageBoxImpl::show(const std::string& caption, const std::string& text,
                                       MessageBoxIcon) {
    _output << caption << ": " << text << std::endl;
}

}  // namespace windows::window

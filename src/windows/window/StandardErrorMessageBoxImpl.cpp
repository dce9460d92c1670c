#include "windows/window/StandardErrorMessageBoxImpl.h"

namespace windows::window {

MessageBoxPresenter::~MessageBoxPresenter() = default;

StandardErrorMessageBoxImpl::StandardErrorMessageBoxImpl(std::ostream& output) : _output(output) {}

void StandardErrorMessageBoxImpl::show(const std::string& caption, const std::string& text,
                                       MessageBoxIcon) {
    // One write, so that reports from threads or processes working side by
    // side (the tool's train and classify) do not run into each other.
    _output << (caption + ": " + text + "\n") << std::flush;
}

}  // namespace windows::window

#pragma once

#include <ostream>

#include "windows/window/MessageBoxPresenter.h"

namespace windows::window {

/// Message boxes for the command-line tool: caption and text on a stream
/// (standard error by default) instead of a window.
class StandardErrorMessageBoxImpl : public MessageBoxPresenter {
public:
    /// The stream is not owned.
    explicit StandardErrorMessageBoxImpl(std::ostream& output);

    void show(const std::string& caption, const std::string& text, MessageBoxIcon icon) override;

private:
    std::ostream& _output;
};

}  // namespace windows::window

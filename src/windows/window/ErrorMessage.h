#pragma once

#include <string>

namespace windows::window {

/// Shows an error box with the text and returns when the user closes it.
class ErrorMessage {
public:
    virtual ~ErrorMessage();

    virtual void showError(const std::string& text) = 0;
};

}  // namespace windows::window

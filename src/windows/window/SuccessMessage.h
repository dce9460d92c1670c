#pragma once

#include <string>

namespace windows::window {

/// Shows a success box with the text and returns when the user closes it.
class SuccessMessage {
public:
    virtual ~SuccessMessage();

    virtual void showSuccess(const std::string& text) = 0;
};

}  // namespace windows::window

#pragma once

#include <string>

namespace windows::window {

/// Shows an information box with the text and returns when the user closes it.
class InformationMessage {
public:
    virtual ~InformationMessage();

    virtual void showInformation(const std::string& text) = 0;
};

}  // namespace windows::window

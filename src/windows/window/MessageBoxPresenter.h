#pragma once

#include <string>

namespace windows::window {

/// The icon kind of a message box.
enum class MessageBoxIcon { Error, Information };

/// Shows a modal message box with one OK button, kept in the foreground.
class MessageBoxPresenter {
public:
    virtual ~MessageBoxPresenter();

    /// Returns when the user has closed the box.
    virtual void show(const std::string& caption, const std::string& text, MessageBoxIcon icon) = 0;
};

}  // namespace windows::window

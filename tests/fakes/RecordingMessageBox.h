#pragma once

#include <string>
#include <vector>

#include "windows/window/MessageBoxPresenter.h"

namespace tests::fakes {

/// Keeps every box it is asked to show instead of showing it.
class RecordingMessageBox : public windows::window::MessageBoxPresenter {
public:
    struct Box {
        std::string caption;
        std::string text;
        windows::window::MessageBoxIcon icon;
    };

    void show(const std::string& caption, const std::string& text,
              windows::window::MessageBoxIcon icon) override {
        boxes.push_back({caption, text, icon});
    }

    std::vector<Box> boxes;
};

}  // namespace tests::fakes

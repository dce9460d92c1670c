#pragma once

#include <string>

namespace exceptions {

/// Where a failure was caught: passed by catch blocks to the exception reporters.
struct CodeLocation {
    std::string method;  ///< qualified method name, e.g. "GuiDialog::WindowProc"
    std::string file;    ///< source path of the catching code
    int line = 0;
};

}  // namespace exceptions

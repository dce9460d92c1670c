#pragma once

namespace products::zezuridozu::gui {

/// The program's whole life: builds every long-lived object in its order,
/// runs the main window until the user shuts down (or the session ends), and
/// tears everything down in reverse order.
class GuiApp {
public:
    /// The name of the single-instance lock.
    static constexpr const char* INSTANCE_LOCK_NAME = "SPAM_FILTER_IS_ALREADY_RUNNING_NAME";
    /// Method and source file that a start-up failure report names.
    static constexpr const char* REPORTING_METHOD = "GuiApp::InitInstance";
    static constexpr const char* REPORTING_FILE = "products/zezuridozu/gui/gui";

    /// Runs the program; always false (there is no message loop after it).
    /// Every failure is reported in a box before it returns; nothing is thrown.
    bool InitInstance();
};

}  // namespace products::zezuridozu::gui

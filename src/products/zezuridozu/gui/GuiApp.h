#pragma once

#include <string>

namespace products::zezuridozu::gui {

/// The program's whole life: InitInstance builds every long-lived object as
/// a local of its own, checks that this is the only running instance, shows
/// the welcome dialog on first use, runs the main window until the user (or
/// the end of the session) shuts it down, and destroys everything in reverse
/// order. Nothing outlives the call but the process-wide state it restores.
class GuiApp {
public:
    /// Where the process came from. The executable's folder becomes the
    /// current directory; its system/ folder holds the data.
    struct Process {
        std::string executablePath;  ///< the running executable's full path
        std::string commandLine;     ///< the whole command line, program path first
    };

    /// The process as the system tells it (/proc/self).
    static Process currentProcess();

    /// Exit statuses: a normal end (also a second start, which showed the
    /// running window, and the end of the session), and a start that failed
    /// or could not run here.
    static constexpr int EXIT_NORMAL = 0;
    static constexpr int EXIT_START_FAILED = 1;

    /// Reporting location of start-up failures.
    static constexpr const char* REPORTING_METHOD = "GuiApp::InitInstance";
    static constexpr const char* REPORTING_FILE = "products/zezuridozu/gui/gui";
    static constexpr int REPORTING_LINE_EXCEPTION = 292;
    static constexpr int REPORTING_LINE_CATCH_ALL = 296;

    explicit GuiApp(Process process);
    GuiApp(const GuiApp&) = delete;
    GuiApp& operator=(const GuiApp&) = delete;

    /// Runs the program; always false, as the framework expects of an
    /// application that ran its whole life inside this call.
    bool InitInstance();

    /// The process's exit status once InitInstance has returned.
    int exitStatus() const { return _exitStatus; }

private:
    class Run;

    Process _process;
    int _exitStatus = EXIT_NORMAL;
};

}  // namespace products::zezuridozu::gui

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "products/zezuridozu/gui/ClassificationRequestHandler.h"
#include "products/zezuridozu/gui/EmailProgramDatabase.h"
#include "products/zezuridozu/gui/HandleStatusIcon.h"
#include "products/zezuridozu/gui/Interceptor.h"
#include "products/zezuridozu/gui/ProgramFileChooser.h"
#include "products/zezuridozu/gui/StatisticsTexts.h"
#include "products/zezuridozu/gui/TrainingOffAdvisor.h"
#include "util/Observer.h"
#include "util/config/Config.h"
#include "util/spam/SpamTokenDatabases.h"
#include "windows/graphics/IconFromId.h"
#include "windows/graphics/IconHolder.h"
#include "windows/html/HtmlDialogContent.h"
#include "windows/html/HtmlDialogImpl.h"
#include "windows/html/HtmlDialogServices.h"
#include "windows/registry/AutostartEntry.h"
#include "windows/window/MessageBoxReporterImpl.h"
#include "windows/window/statusarea/StatusArea2.h"
#include "windows/window/statusarea/TrayMessageDispatcherImpl.h"
#include "windows/window/statusarea/TrayReactions.h"

namespace products::zezuridozu::gui {

/// The program's main window: pages 200 to 210 on the HTML dialog host, the
/// target of classification requests, of the tray icon's clicks and of its
/// own deferred saves, and the only observer of the token stores and the
/// e-mail program database. Cancel (Escape, the close box) only hides it;
/// the Yes link of the shutdown page cleans up and ends its modal run.
///
/// Every handler reports what it throws (an exceptions::Exception to
/// reportException, anything else to reportCatchAll, named "GuiDialog::"
/// and the handler) and returns normally; the window stays consistent.
/// No collaborator is owned; all of them outlive the window.
class GuiDialog : public windows::html::HtmlDialogContent,
                  public util::Observer,
                  public windows::window::statusarea::TrayReactions {
public:
    /// A store is saved once this many trainings have not been saved.
    static constexpr unsigned SAVE_THRESHOLD = 5;
    /// The frame's first page.
    static constexpr int FIRST_PAGE = 200;
    /// The size the tray's picture is drawn at.
    static constexpr int SMALL_ICON_SIZE = 22;
    /// Source file that failure reports name.
    static constexpr const char* REPORTING_FILE = "products/zezuridozu/gui/GuiDialog";
    /// The manual beside the program.
    static constexpr const char* MANUAL_FILE = "manual.html";

    /// Reads "StartAutomatically", "TrainingMode" and "SpamSensitivity" and
    /// the statistics, observes the program database and both stores, and
    /// makes the autostart entry match the configuration. Throws what
    /// reading the configuration throws (a missing key, a bad number), and
    /// RegisterMessageException where registering "TaskbarCreated" fails.
    GuiDialog(bool startMinimized, const std::string& productName, const std::string& version,
              windows::window::MessageBoxReporterImpl& reporter, util::config::Config& config,
              windows::registry::AutostartEntry& autostart,
              windows::window::statusarea::StatusArea2& trayIcon, Interceptor& interceptor,
              ClassificationRequestHandler& requests, util::spam::SpamTokenDatabases& stores,
              EmailProgramDatabase& programs, TrainingOffAdvisor& advisor,
              ProgramFileChooser& fileChooser, windows::graphics::IconFromId& icons,
              windows::html::HtmlDialogServices& services);
    /// Stops observing (when the run did not end through the clean-up); saves nothing.
    ~GuiDialog() override;
    GuiDialog(const GuiDialog&) = delete;
    GuiDialog& operator=(const GuiDialog&) = delete;

    /// Runs the window until the shutdown page's Yes or the session's end:
    /// IDOK then. Throws windows::html::HtmlDialogException without a display.
    int doModal();

    /// Counts the stores' trainings and posts their saves; saves the program
    /// database after each change.
    void update(util::Subject& subject) override;

    /// The tray came back: guard the processes again and show the icon again.
    void onTaskbarCreated() override;
    /// The tray icon was clicked: the window shows itself, centred and in front.
    void onIconClicked() override;

    /// The frame and browser while the run lasts (for tests and start-up).
    windows::html::HtmlDialogImpl& host() { return _host; }
    /// Whether the window is to be seen (false while it lives in the tray).
    bool isVisible() const { return _visible; }

    std::vector<windows::html::EventBinding> eventMap() override;
    void doDataExchange(windows::html::DataExchange& exchange) override;
    void onOpening(windows::html::HtmlDialog& dialog) override;
    void onDocumentComplete(windows::html::HtmlDialog& dialog) override;
    std::optional<windows::window::MessageResult> windowProcedure(
        windows::html::HtmlDialog& dialog, std::uint32_t message, std::uintptr_t wParam,
        std::intptr_t lParam) override;
    void onOk(windows::html::HtmlDialog& dialog) override;
    void onCancel(windows::html::HtmlDialog& dialog) override;

private:
    template <class Body>
    void _guarded(const char* method, int line, Body&& body);

    void OnSettingsStartAutomaticallyCheckbox();
    void OnSettingsAddFileButton();
    void OnSettingsRemoveFileButton();
    void OnManualOpen();
    void _onTrainingRadio();
    void _onSpamRadio();
    void _onProgramListChange();
    void _shutDown(windows::html::HtmlDialog& dialog);

    void _startAutomatically(bool on);
    void _setTrainingMode(int mode);
    void _setSpamSensitivity(int mode);
    void _updateStatistics();
    void _updateEmailList();
    void _addInStatusArea();
    void _enable(const std::string& elementId, bool enabled);
    void _cleanUpBeforeDialogClose();
    void _stopObserving();
    void _giveInterceptorThePrograms();
    std::optional<windows::window::MessageResult> _windowProc(windows::html::HtmlDialog& dialog,
                                                              std::uint32_t message,
                                                              std::uintptr_t wParam,
                                                              std::intptr_t lParam);
    void _askToTurnTrainingOff();
    void _centre();
    std::string _makeProgramListMarkup() const;
    ClassificationSettings _settings() const;

    windows::window::statusarea::TrayMessageDispatcherImpl _trayDispatcher;
    windows::graphics::IconHolder _bigIcon;
    util::config::Config& _config;
    bool _startAutomaticallyChecked = false;
    int _selectedProgramIndex = -1;
    int _trainingMode = 0;
    int _spamSensitivity = 1;
    std::string _aboutTitle;
    std::string _selectedProgram;
    std::string _goodStatistics;
    std::string _spamStatistics;
    std::string _efficiency;
    bool _programsChanged = true;
    std::string _programListMarkup;  // the options last written into the list
    bool _visible;
    std::string _productName;
    std::string _version;
    windows::window::MessageBoxReporterImpl& _reporter;
    windows::registry::AutostartEntry& _autostart;
    windows::window::statusarea::StatusArea2& _trayIcon;
    Interceptor& _interceptor;
    ClassificationRequestHandler& _requests;
    util::spam::SpamTokenDatabases& _stores;
    EmailProgramDatabase& _programs;
    TrainingOffAdvisor& _advisor;
    ProgramFileChooser& _fileChooser;
    windows::graphics::IconFromId& _icons;
    windows::html::HtmlDialogServices& _services;
    windows::graphics::IconHolder _smallIcon;
    HandleStatusIcon _trayPicture;
    bool _trayPictureGiven = false;
    bool _observing = false;
    unsigned _pendingSpamChanges = 0;
    unsigned _pendingGoodChanges = 0;
    windows::html::HtmlDialogImpl _host;  // last: its callbacks use every member above
};

}  // namespace products::zezuridozu::gui

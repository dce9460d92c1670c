#include "products/zezuridozu/gui/GuiDialog.h"

#include <gtk/gtk.h>

#include <utility>

#include "exceptions/Assertion.h"
#include "exceptions/CodeLocation.h"
#include "exceptions/Exception.h"
#include "products/zezuridozu/gui/DialogOpening.h"
#include "products/zezuridozu/gui/MainWindowMessages.h"
#include "products/zezuridozu/gui/TrainingModes.h"
#include "util/config/InstalledKeys.h"
#include "util/parser/ArgumentParserHelpers.h"
#include "util/spam/SpamThresholds.h"
#include "windows/file/FileVersionException.h"
#include "windows/file/FileVersionImpl.h"
#include "windows/file/ProcessPaths.h"
#include "windows/graphics/IconTable.h"
#include "windows/html/DialogFrame.h"
#include "windows/html/ModalResult.h"
#include "windows/internet/InternetBrowser.h"
#include "windows/registry/RegistryException.h"
#include "windows/window/statusarea/StatusAreaException.h"
#include "windows/window/statusarea/TrayMessages.h"

namespace products::zezuridozu::gui {

namespace {

namespace config = util::config;
namespace html = windows::html;
namespace statusarea = windows::window::statusarea;

// Element ids of the pages.
constexpr const char* START_AUTOMATICALLY_CHECKBOX = "SETTINGS_START_AUTOMATICALLY_CHECKBOX";
constexpr const char* ADD_FILE_BUTTON = "ADVANCED_ADD_FILE_BUTTON";
constexpr const char* REMOVE_FILE_BUTTON = "ADVANCED_REMOVE_FILE_BUTTON";
constexpr const char* MAIL_LIST = "ADVANCED_MAIL_LIST";
constexpr const char* TRAINING_RADIO = "ADVANCED_TRAINING_RADIO";
constexpr const char* SPAM_RADIO = "ADVANCED_SPAM_RADIO";
constexpr const char* SHUTDOWN_YES = "SHUTDOWN_YES";
constexpr const char* MANUAL_OPEN = "MANUAL_OPEN";
constexpr const char* NUMBER_OF_GOOD = "STATISTICS_NUMBER_OF_GOOD";
constexpr const char* NUMBER_OF_SPAM = "STATISTICS_NUMBER_OF_SPAM";
constexpr const char* EFFICIENCY = "STATISTICS_EFFICIENCY";
constexpr const char* ABOUT_TITLE = "ABOUT_TITLE";

constexpr int MAX_TRAINING_MODES = 3;
// The one page with the program list.
constexpr const char* PROGRAM_LIST_PAGE = "/202";

constexpr const char* NO_TRAY_ADVICE =
    "\n\nYou will not be able to launch the application from the system tray.\n";
constexpr const char* REGISTRY_REFUSED =
    "Unable to change this setting, remember that this user must have access rights to the "
    "registry to perform this action.\n\n";
constexpr const char* TRAINING_OFF_TEXT =
    "During the time you have used this spam filter, its ability to detect spam has developed. "
    "If you feel that it's performing well enough, you can turn off the training "
    "completely.\n\nYou do this by setting the training mode to 'off' under the "
    "'Settings->advanced settings' page or by selecting the checkbox below.\n\nYou can always "
    "change this back at any time later if you wish to pick up training again. For more "
    "information please see the manual.";
constexpr const char* TRAINING_OFF_QUESTION = "Turn training off?";

// Text the program puts into a page as markup: every byte that markup
// gives a meaning is written as a character reference.
std::string escapeMarkup(const std::string& text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '&': escaped += "&amp;"; break;
            case '<': escaped += "&lt;"; break;
            case '>': escaped += "&gt;"; break;
            case '"': escaped += "&quot;"; break;
            case '\'': escaped += "&#39;"; break;
            default: escaped += c;
        }
    }
    return escaped;
}

}  // namespace

template <class Body>
void GuiDialog::_guarded(const char* method, int line, Body&& body) {
    try {
        std::forward<Body>(body)();
    } catch (const exceptions::Exception& exception) {
        _reporter.reportException(exception, {method, REPORTING_FILE, line});
    } catch (...) {
        _reporter.reportCatchAll({method, REPORTING_FILE, line});
    }
}

GuiDialog::GuiDialog(bool startMinimized, const std::string& productName,
                     const std::string& version, windows::window::MessageBoxReporterImpl& reporter,
                     config::Config& config, windows::registry::AutostartEntry& autostart,
                     statusarea::StatusArea2& trayIcon, Interceptor& interceptor,
                     ClassificationRequestHandler& requests, util::spam::SpamTokenDatabases& stores,
                     EmailProgramDatabase& programs, TrainingOffAdvisor& advisor,
                     ProgramFileChooser& fileChooser, windows::graphics::IconFromId& icons,
                     html::HtmlDialogServices& services)
    : _trayDispatcher(statusarea::STATUS_ICON_ID, statusarea::STATUS_CALLBACK_MESSAGE, *this),
      _config(config),
      _startAutomaticallyChecked(config.getBool(config::START_AUTOMATICALLY_KEY)),
      _trainingMode(config.getInt(config::TRAINING_MODE_KEY)),
      _spamSensitivity(config.getInt(config::SPAM_SENSITIVITY_KEY)),
      _visible(!startMinimized),
      _productName(productName),
      _version(version),
      _reporter(reporter),
      _autostart(autostart),
      _trayIcon(trayIcon),
      _interceptor(interceptor),
      _requests(requests),
      _stores(stores),
      _programs(programs),
      _advisor(advisor),
      _fileChooser(fileChooser),
      _icons(icons),
      _services(services),
      _host(html::MAIN_WINDOW_FRAME, FIRST_PAGE, 0, *this, services) {
    _bigIcon.setIcon(loadLargeApplicationIcon(_icons));
    _updateStatistics();
    _programs.attach(*this);
    _stores.getGoodTokens().attach(*this);
    _stores.getSpamTokens().attach(*this);
    _observing = true;
    _aboutTitle = "Thank you for using " + _productName + " v" + _version;
    // The session's autostart entry follows the configuration from the start,
    // whatever happened to it while the program did not run.
    _startAutomatically(_startAutomaticallyChecked);
}

GuiDialog::~GuiDialog() { _stopObserving(); }

int GuiDialog::doModal() { return _host.doModal(); }

void GuiDialog::_stopObserving() {
    if (!_observing) {
        return;
    }
    _observing = false;
    _programs.detach(*this);
    _stores.getGoodTokens().detach(*this);
    _stores.getSpamTokens().detach(*this);
}

// --- observers and the tray ---------------------------------------------------

void GuiDialog::update(util::Subject& subject) {
    _guarded("GuiDialog::update", __LINE__, [&] {
        const windows::window::WindowHandle window = _host.windowHandle();
        if (&subject == &_programs) {
            _programsChanged = true;
            _programs.save();
        } else if (&subject == &_stores.getGoodTokens()) {
            if (++_pendingGoodChanges >= SAVE_THRESHOLD && window != 0) {
                _services.windows.postMessage(window, WM_SAVE_GOOD_TOKENS, 0, 0);
            }
        } else if (&subject == &_stores.getSpamTokens()) {
            if (++_pendingSpamChanges >= SAVE_THRESHOLD && window != 0) {
                _services.windows.postMessage(window, WM_SAVE_SPAM_TOKENS, 0, 0);
            }
        }
    });
}

void GuiDialog::onTaskbarCreated() {
    _interceptor.guardAllProcesses();
    _addInStatusArea();
}

void GuiDialog::onIconClicked() {
    _visible = true;
    _centre();
    _host.show(windows::window::ShowCommand::Normal);
    _host.bringToForeground();
}

void GuiDialog::_centre() {
    GtkWindow* frame = _host.frame();
    if (frame == nullptr) {
        return;
    }
    GdkDisplay* display = gtk_widget_get_display(GTK_WIDGET(frame));
    GdkMonitor* monitor = gdk_display_get_primary_monitor(display);
    if (monitor == nullptr) {
        monitor = gdk_display_get_monitor(display, 0);
    }
    if (monitor == nullptr) {
        return;
    }
    GdkRectangle area;
    gdk_monitor_get_workarea(monitor, &area);
    int width = 0;
    int height = 0;
    gtk_window_get_size(frame, &width, &height);
    gtk_window_move(frame, area.x + (area.width - width) / 2, area.y + (area.height - height) / 2);
}

void GuiDialog::_addInStatusArea() {
    _guarded("GuiDialog::_addInStatusArea", __LINE__, [&] {
        if (!_trayPictureGiven || _trayIcon.isShown()) {
            return;
        }
        try {
            _trayIcon.add();
        } catch (const statusarea::StatusAreaException& exception) {
            _reporter.reportException(
                exception, {exception.getMessage() + NO_TRAY_ADVICE, REPORTING_FILE, __LINE__});
        }
    });
}

// --- the window -------------------------------------------------------------

void GuiDialog::onOpening(html::HtmlDialog& dialog) {
    dialog.setWindowText(_productName);
    if (GtkWindow* frame = dialog.frame()) {
        if (GdkPixbuf* picture = windows::graphics::iconPicture(_bigIcon.getIcon())) {
            gtk_window_set_icon(frame, picture);
        }
    }
    if (!_visible) {
        _host.show(windows::window::ShowCommand::Hide);
    }
    _smallIcon.setIcon(_icons.getIconHandleFromId(APPLICATION_ICON, SMALL_ICON_SIZE, SMALL_ICON_SIZE));
    _trayPicture.setHandle(_smallIcon.getIcon());
    _interceptor.initialize(dialog.windowHandle());
    _trayIcon.setWindowAndIcon(dialog.windowHandle(), &_trayPicture);
    _trayPictureGiven = true;
    _addInStatusArea();
    _giveInterceptorThePrograms();
    _interceptor.guardAllProcesses();
}

void GuiDialog::onDocumentComplete(html::HtmlDialog&) { _programsChanged = true; }

std::vector<html::EventBinding> GuiDialog::eventMap() {
    using html::ElementEvent;
    using html::HtmlDialog;
    std::vector<html::EventBinding> map = {
        {START_AUTOMATICALLY_CHECKBOX, ElementEvent::Click,
         [this](HtmlDialog&) { OnSettingsStartAutomaticallyCheckbox(); }},
        {ADD_FILE_BUTTON, ElementEvent::Click, [this](HtmlDialog&) { OnSettingsAddFileButton(); }},
        {REMOVE_FILE_BUTTON, ElementEvent::Click,
         [this](HtmlDialog&) { OnSettingsRemoveFileButton(); }},
        {MAIL_LIST, ElementEvent::Change, [this](HtmlDialog&) { _onProgramListChange(); }},
        {SHUTDOWN_YES, ElementEvent::Click, [this](HtmlDialog& dialog) { _shutDown(dialog); }},
        {MANUAL_OPEN, ElementEvent::Click, [this](HtmlDialog&) { OnManualOpen(); }},
    };
    for (const char* radio : {"_1", "_2", "_3"}) {
        map.push_back({TRAINING_RADIO + std::string(radio), ElementEvent::Click,
                       [this](HtmlDialog&) { _onTrainingRadio(); }});
    }
    for (const char* radio : {"_1", "_2"}) {
        map.push_back({SPAM_RADIO + std::string(radio), ElementEvent::Click,
                       [this](HtmlDialog&) { _onSpamRadio(); }});
    }
    return map;
}

// The exchange keeps the address of every member it is given and writes
// the page's answer there after this returns: members only, never locals.
void GuiDialog::doDataExchange(html::DataExchange& exchange) {
    _guarded("GuiDialog::DoDataExchange", __LINE__, [&] {
        const bool intoPage = exchange.direction() == html::ExchangeDirection::IntoPage;
        if (intoPage) {
            exchange.innerText(NUMBER_OF_GOOD, _goodStatistics);
            exchange.innerText(NUMBER_OF_SPAM, _spamStatistics);
            // The efficiency text is the program's own, never a mail's.
            exchange.innerHtml(EFFICIENCY, _efficiency);
            exchange.innerText(ABOUT_TITLE, _aboutTitle);
        }
        exchange.checked(START_AUTOMATICALLY_CHECKBOX, _startAutomaticallyChecked);
        if (intoPage && _programsChanged) {
            // The list is rebuilt from the database in the same exchange
            // that selects in it, so the selection lands on the new options;
            // off page 202 it waits until the page is shown again.
            // Only the address is asked here: this runs while a page
            // completes, where a question to the page would wait in vain.
            html::HtmlDocument* document = _host.document();
            if (document != nullptr && document->address().ends_with(PROGRAM_LIST_PAGE)) {
                _programListMarkup = _makeProgramListMarkup();
                exchange.innerHtml(MAIL_LIST, _programListMarkup);
                _selectedProgramIndex = -1;
                _selectedProgram.clear();
                _programsChanged = false;
            }
        }
        exchange.select(MAIL_LIST, _selectedProgramIndex, _selectedProgram);
        exchange.radioIndex(TRAINING_RADIO, _trainingMode);
        exchange.radioIndex(SPAM_RADIO, _spamSensitivity);
    });
}

std::string GuiDialog::_makeProgramListMarkup() const {
    std::string markup;
    for (const EmailProgram& program : _programs.getPrograms()) {
        markup += "<option value=\"" + escapeMarkup(program.getName()) + "\">" +
                  escapeMarkup(program.getDescription()) + "</option>";
    }
    return markup;
}

void GuiDialog::_updateEmailList() {
    _guarded("GuiDialog::_updateEmailList", __LINE__, [&] {
        html::HtmlDocument* document = _host.document();
        if (document == nullptr || !_programsChanged || !document->hasElement(MAIL_LIST)) {
            return;
        }
        // The exchange into the page rebuilds the list while programs
        // changed is set, and clears it.
        _host.updateData(html::ExchangeDirection::IntoPage);
    });
}

std::optional<windows::window::MessageResult> GuiDialog::windowProcedure(
    html::HtmlDialog& dialog, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
    std::optional<windows::window::MessageResult> result;
    _guarded("GuiDialog::WindowProc", __LINE__,
             [&] { result = _windowProc(dialog, message, wParam, lParam); });
    return result;
}

std::optional<windows::window::MessageResult> GuiDialog::_windowProc(html::HtmlDialog& dialog,
                                                                     std::uint32_t message,
                                                                     std::uintptr_t wParam,
                                                                     std::intptr_t lParam) {
    switch (message) {
        case WM_GUARD_PROCESS:
            _interceptor.guardProcess(static_cast<std::uint32_t>(wParam));
            return std::nullopt;
        case WM_SAVE_GOOD_TOKENS:
            _pendingGoodChanges = 0;
            _stores.getGoodTokens().save();
            return std::nullopt;
        case WM_SAVE_SPAM_TOKENS:
            _pendingSpamChanges = 0;
            _stores.getSpamTokens().save();
            return std::nullopt;
        default:
            break;
    }
    if (_trayDispatcher.dispatch(message, wParam, lParam)) {
        return 1;
    }
    if (message == WM_ASK_TRAINING_OFF) {
        _askToTurnTrainingOff();
        return 1;
    }
    if (message == windows::window::WM_COPYDATA) {
        const std::optional<ClassificationOutcome> outcome = _requests.handleRequest(
            reinterpret_cast<const CopyDataStruct*>(lParam), _settings(), dialog.windowHandle());
        if (!outcome) {
            return std::nullopt;
        }
        if (outcome->askedUser) {
            _updateStatistics();
            dialog.updateData(html::ExchangeDirection::IntoPage);
        }
        return outcome->reply();
    }
    if (message == WM_ENDSESSION) {
        // The session ends (or a signal asks the program to): whatever the
        // message says, the clean-up runs and the run ends, so nothing is lost.
        _cleanUpBeforeDialogClose();
        dialog.endDialog(html::IDOK);
        return 0;
    }
    return std::nullopt;
}

ClassificationSettings GuiDialog::_settings() const {
    return ClassificationSettings{_trainingMode, _spamSensitivity};
}

void GuiDialog::_askToTurnTrainingOff() {
    if (!_advisor.isTrainingMature()) {
        return;
    }
    if (_advisor.askToTurnTrainingOff(TRAINING_OFF_TEXT, TRAINING_OFF_QUESTION, false,
                                      _host.windowHandle())) {
        _setTrainingMode(TRAINING_MODE_OFF);
    }
}

void GuiDialog::onOk(html::HtmlDialog&) {
    // Enter follows the focused link or presses the focused control of the
    // page; it must never end the program: only the shutdown page's Yes does.
}

void GuiDialog::onCancel(html::HtmlDialog&) {
    _visible = false;
    _host.show(windows::window::ShowCommand::Hide);
}

void GuiDialog::_shutDown(html::HtmlDialog& dialog) {
    _cleanUpBeforeDialogClose();
    dialog.ok();
}

void GuiDialog::_cleanUpBeforeDialogClose() {
    _guarded("GuiDialog::_cleanUpBeforeDialogClose", __LINE__, [&] {
        if (_trayPictureGiven) {
            _trayIcon.remove();
        }
    });
    _guarded("GuiDialog::_cleanUpBeforeDialogClose", __LINE__, [&] {
        _stopObserving();
        _trayPicture.setHandle(0);
        _smallIcon.release();
    });
    // Each store on its own: a spam store that cannot be saved must not
    // keep the good store's trainings from reaching the disk.
    _guarded("GuiDialog::_cleanUpBeforeDialogClose", __LINE__, [&] {
        if (_pendingSpamChanges != 0) {
            _stores.getSpamTokens().save();
            _pendingSpamChanges = 0;
        }
    });
    _guarded("GuiDialog::_cleanUpBeforeDialogClose", __LINE__, [&] {
        if (_pendingGoodChanges != 0) {
            _stores.getGoodTokens().save();
            _pendingGoodChanges = 0;
        }
    });
}

// --- statistics ----------------------------------------------------------------

void GuiDialog::_updateStatistics() {
    _guarded("GuiDialog::_updateStatistics", __LINE__, [&] {
        const std::uint32_t good = _stores.getGoodTokens().getNumberOfMessages();
        const std::uint32_t spam = _stores.getSpamTokens().getNumberOfMessages();
        StatisticsTexts texts = makeStatisticsTexts(good, spam);
        _goodStatistics = std::move(texts.good);
        _spamStatistics = std::move(texts.spam);
        _efficiency = std::move(texts.efficiency);
        const windows::window::WindowHandle window = _host.windowHandle();
        if (window != 0 && _services.windows.isWindow(window)) {
            const bool before = _advisor.isTrainingMature();
            if (_advisor.evaluate(good, spam) != before) {
                _services.windows.postMessage(window, WM_ASK_TRAINING_OFF, 0, 0);
            }
        }
    });
}

// --- settings -----------------------------------------------------------------

void GuiDialog::OnSettingsStartAutomaticallyCheckbox() {
    const bool remembered = _startAutomaticallyChecked;
    bool failed = true;
    _guarded("GuiDialog::OnSettingsStartAutomaticallyCheckbox", __LINE__, [&] {
        _host.updateData(html::ExchangeDirection::FromPage);
        _startAutomatically(_startAutomaticallyChecked);
        _config.setBool(config::START_AUTOMATICALLY_KEY, _startAutomaticallyChecked);
        _config.saveTo("");
        failed = false;
    });
    if (failed) {
        _startAutomaticallyChecked = remembered;
        _host.updateData(html::ExchangeDirection::IntoPage);
    }
}

void GuiDialog::_startAutomatically(bool on) {
    _guarded("GuiDialog::_startAutomatically", __LINE__, [&] {
        try {
            if (on) {
                _autostart.enable();
            } else {
                _autostart.disable();
            }
        } catch (const windows::registry::RegistryException& exception) {
            _reporter.showError(REGISTRY_REFUSED + exception.getMessage());
        }
    });
}

void GuiDialog::_onTrainingRadio() {
    _host.updateData(html::ExchangeDirection::FromPage);
    _setTrainingMode(_trainingMode);
}

void GuiDialog::_onSpamRadio() {
    _host.updateData(html::ExchangeDirection::FromPage);
    _setSpamSensitivity(_spamSensitivity);
}

void GuiDialog::_setTrainingMode(int mode) {
    _guarded("GuiDialog::_setTrainingMode", __LINE__, [&] {
        ZS_ASSERT(mode < MAX_TRAINING_MODES, "mode < AdvancedConstants::MAX_TRAINING_MODES");
        _trainingMode = mode;
        _config.setInt(config::TRAINING_MODE_KEY, mode);
        _config.saveTo("");
        _host.updateData(html::ExchangeDirection::IntoPage);
    });
}

void GuiDialog::_setSpamSensitivity(int mode) {
    _guarded("GuiDialog::_setSpamSensitivity", __LINE__, [&] {
        ZS_ASSERT(mode < util::spam::SPAM_SENSITIVITY_MAX,
                  "spamSensitivityMode < AdvancedConstants::SPAM_SENSITIVITY_MAX");
        _spamSensitivity = mode;
        _config.setInt(config::SPAM_SENSITIVITY_KEY, mode);
        _config.saveTo("");
        _host.updateData(html::ExchangeDirection::IntoPage);
    });
}

void GuiDialog::_onProgramListChange() {
    _host.updateData(html::ExchangeDirection::FromPage);
    _enable(REMOVE_FILE_BUTTON, _selectedProgramIndex != -1);
}

void GuiDialog::_enable(const std::string& elementId, bool enabled) {
    _guarded("GuiDialog::_enable", __LINE__, [&] {
        html::HtmlDocument* document = _host.document();
        ZS_ASSERT(document != nullptr, "result == S_OK");
        if (document == nullptr || !document->hasElement(elementId)) {
            ZS_ASSERT(false, "temp");
            return;
        }
        const bool done = enabled ? document->removeAttribute(elementId, "disabled")
                                  : document->setAttribute(elementId, "disabled", "");
        ZS_ASSERT(done, "result == S_OK");
    });
}

void GuiDialog::_giveInterceptorThePrograms() {
    _interceptor.setEmailPrograms(_programs.getPrograms());
}

void GuiDialog::OnSettingsAddFileButton() {
    _guarded("GuiDialog::OnSettingsAddFileButton", __LINE__, [&] {
        const std::optional<std::string> path = _fileChooser.chooseProgram(_host.frame());
        if (!path) {
            return;
        }
        const std::string name = util::parser::ArgumentParserHelpers::getFileName(*path);
        if (_programs.contains(name)) {
            return;
        }
        std::string description;
        try {
            description = windows::file::FileVersionImpl(*path).getFileDescription();
        } catch (const windows::file::FileVersionException&) {
            // A program the desktop has no entry for is listed by its own name.
            description = name;
        }
        _programs.add(name, description);
        _programs.save();
        _updateEmailList();
        _giveInterceptorThePrograms();
        _reporter.showInformation("If " + _programs.find(name).getDescription() +
                                  " is currently running, you will have to restart it before the "
                                  "spam filter is activated.");
    });
}

void GuiDialog::OnSettingsRemoveFileButton() {
    _guarded("GuiDialog::OnSettingsRemoveFileButton", __LINE__, [&] {
        _host.updateData(html::ExchangeDirection::FromPage);
        if (_selectedProgramIndex == -1) {
            return;
        }
        const std::string name = _selectedProgram;
        const std::string text = "If " + _programs.find(name).getDescription() +
                                 " is currently running, you will have to restart it before the "
                                 "spam filter is deactivated.";
        _programs.remove(name);
        _updateEmailList();
        _enable(REMOVE_FILE_BUTTON, _selectedProgramIndex != -1);
        _giveInterceptorThePrograms();
        _reporter.showInformation(text);
    });
}

// --- manual -------------------------------------------------------------------

void GuiDialog::OnManualOpen() {
    _guarded("GuiDialog::OnManualOpen", __LINE__, [&] {
        // Start-up made the program's folder the current directory; the path
        // goes in as it is, blanks included.
        windows::internet::launchInternetBrowser("file://" + windows::file::getCurrentDirectory() +
                                                 MANUAL_FILE);
    });
}

}  // namespace products::zezuridozu::gui

#include "products/zezuridozu/gui/GuiApp.h"

#include <gtk/gtk.h>

#include <chrono>
#include <cstring>
#include <iostream>
#include <utility>

#include "exceptions/AssertionReporterScope.h"
#include "exceptions/CodeLocation.h"
#include "exceptions/Exception.h"
#include "io/file/FileCheckerImpl.h"
#include "io/file/FileLoaderImpl.h"
#include "io/file/FileSaverImpl.h"
#include "products/zezuridozu/gui/ClassificationPathImpl.h"
#include "products/zezuridozu/gui/ClassificationRequestHandlerImpl.h"
#include "products/zezuridozu/gui/EmailProgramDatabaseImpl.h"
#include "products/zezuridozu/gui/GuiDialog.h"
#include "products/zezuridozu/gui/InterceptorDll.h"
#include "products/zezuridozu/gui/InterceptorExports.h"
#include "products/zezuridozu/gui/MessageDialogPresenterImpl.h"
#include "products/zezuridozu/gui/ProgramFileChooserImpl.h"
#include "products/zezuridozu/gui/SessionEnd.h"
#include "products/zezuridozu/gui/TrainingOffAdvisorImpl.h"
#include "products/zezuridozu/gui/TrainingPresenterImpl.h"
#include "util/DecodingFileLoader.h"
#include "util/EncodingFileSaver.h"
#include "util/ScramblingCodecImpl.h"
#include "util/config/ConfigImpl.h"
#include "util/config/InstalledKeys.h"
#include "util/database/RawDatabaseReaderImpl.h"
#include "util/database/RawDatabaseWriterImpl.h"
#include "util/parser/ArgumentParserHelpers.h"
#include "util/parser/CommandLine.h"
#include "util/spam/BayersianSpamAnalyserImpl.h"
#include "util/spam/GrahamEvidenceFinderImpl.h"
#include "util/spam/MessageTokenizerImpl.h"
#include "util/spam/SpamConstants.h"
#include "util/spam/SpamTokenDatabasesImpl.h"
#include "util/spam/SpamTokensImpl.h"
#include "windows/file/CurrentDirectoryImpl.h"
#include "windows/file/FileInitializerImpl.h"
#include "windows/file/ProcessPaths.h"
#include "windows/graphics/IconFromIdImpl.h"
#include "windows/html/HtmlDialogException.h"
#include "windows/html/LinkOpenerImpl.h"
#include "windows/info/InfoHelper.h"
#include "windows/process/ProcessListImpl.h"
#include "windows/registry/AutostartEntryImpl.h"
#include "windows/security/FilePermissionImpl.h"
#include "windows/synchronization/NamedMutexImpl.h"
#include "windows/window/AssertionMessageBoxImpl.h"
#include "windows/window/MessageBoxReporterImpl.h"
#include "windows/window/StandardErrorMessageBoxImpl.h"
#include "windows/window/WindowListenerImpl.h"
#include "windows/window/WindowManagerImpl.h"
#include "windows/window/channel/MessageClientImpl.h"
#include "windows/window/channel/RuntimeFolder.h"
#include "windows/window/gtk/GtkMessageBoxImpl.h"
#include "windows/window/statusarea/IconClick.h"
#include "windows/window/statusarea/StatusArea2Impl.h"
#include "windows/window/statusarea/TrayMessages.h"

namespace products::zezuridozu::gui {

namespace {

namespace config = util::config;

constexpr const char* CONFIG_FILE = "./system/config.cfg";
constexpr const char* EMAIL_PROGRAMS_FILE = "./system/emailprograms.dat";
constexpr const char* GOOD_TOKENS_FILE = "./system/good.dat";
constexpr const char* SPAM_TOKENS_FILE = "./system/spam.dat";

constexpr const char* SINGLE_INSTANCE_NAME = "SPAM_FILTER_IS_ALREADY_RUNNING_NAME";
constexpr const char* MINIMIZED_ARGUMENT = "-minimized";
constexpr const char* NOT_NT_TEXT = "This program can only run on NT/2000/XP platforms.";
constexpr const char* ALREADY_RUNNING_TEXT = " is already running.";
constexpr const char* WELCOME_CHECKBOX_TEXT = "Don't show me again.";
constexpr const char* WELCOME_PARAGRAPH =
    " has been setup to protect all major e-mail programs, however, if you are using an e-mail "
    "client that is not in the list, you will have to add it.\n\nAt first, the filter will have "
    "no knowledge of what's spam and what's not spam, and it will learn from your guidance. "
    "After a while the filter has developed and will start to make its own decisions. You can "
    "see this development under the 'Statistics' page. E-mail classified as spam will get a "
    "tagged subject. You can easily set your e-mail client move all incomming spam messages to "
    "a special folder.";

/// The click a second start sends the first is answered at once, even
/// inside a dialog's modal loop, so a few seconds are plenty.
constexpr std::chrono::milliseconds ICON_CLICK_TIMEOUT{3000};

bool startsMinimized(const util::parser::CommandLine& commandLine) {
    return commandLine.getArgumentCount() == 2 &&
           std::strcmp(commandLine.getArguments()[1], MINIMIZED_ARGUMENT) == 0;
}

std::string welcomeText(const std::string& productName) {
    return "Thank you for choosing " + productName + ", we hope you will\tbe delighted.\n\n" +
           productName + WELCOME_PARAGRAPH;
}

/// The first instance is asked to show its window, as a click on its tray
/// icon would: a window hidden where no tray shows it can be reached again.
void raiseRunningInstance() {
    windows::window::channel::MessageClientImpl client(
        windows::window::channel::ClientTimeouts{ICON_CLICK_TIMEOUT, ICON_CLICK_TIMEOUT});
    windows::window::statusarea::sendIconClick(client, windows::window::statusarea::STATUS_ICON_ID,
                                               windows::window::statusarea::STATUS_CALLBACK_MESSAGE);
}

std::string noDisplayText() {
    const char* display = g_getenv("DISPLAY");
    return std::string("There is no display to show the program on (DISPLAY is \"") +
           (display != nullptr ? display : "") +
           "\"). Start it from the desktop session, or give it a display.";
}

}  // namespace

/// The steps of one start, each object a local of `run`, so that leaving it
/// early, normally or by an exception destroys them in reverse order.
class GuiApp::Run {
public:
    Run(GuiApp& app, windows::window::MessageBoxReporterImpl& reporter,
        windows::window::AssertionMessageBoxImpl& assertionBox, bool haveDisplay)
        : _app(app), _reporter(reporter), _assertionBox(assertionBox), _haveDisplay(haveDisplay) {}

    void run();

private:
    void runMainWindow(bool minimized, const std::string& productName, const std::string& version,
                       util::config::ConfigImpl& config, const std::string& autostartValue,
                       bool showWelcome, util::spam::MessageTokenizerImpl& tokenizer,
                       util::spam::SpamTokenDatabasesImpl& stores,
                       util::spam::BayersianSpamAnalyserImpl& analyser, InterceptorDll& interceptor,
                       EmailProgramDatabaseImpl& programs);

    GuiApp& _app;
    windows::window::MessageBoxReporterImpl& _reporter;
    windows::window::AssertionMessageBoxImpl& _assertionBox;
    const bool _haveDisplay;
};

void GuiApp::Run::run() {
    windows::file::CurrentDirectoryImpl currentDirectory;
    currentDirectory.setCurrentDirectory(
        util::parser::ArgumentParserHelpers::getDirectory(_app._process.executablePath));

    if (!windows::info::InfoHelper::isWindowsNT()) {
        _reporter.showInformation(NOT_NT_TEXT);
        _app._exitStatus = EXIT_START_FAILED;
        return;
    }

    const util::parser::CommandLine commandLine(_app._process.commandLine);
    const bool minimized = startsMinimized(commandLine);

    util::ScramblingCodecImpl codec(util::CONFIGURATION_KEY);
    io::file::FileLoaderImpl loader;
    io::file::FileSaverImpl saver;
    io::file::FileCheckerImpl checker;
    util::DecodingFileLoader decodingLoader(codec, codec, loader);
    util::EncodingFileSaver encodingSaver(codec, saver);
    config::ConfigImpl configuration(CONFIG_FILE, config::ConfigSource::FILE_NAME, decodingLoader,
                                     encodingSaver);

    const std::string productName = configuration.getString(config::PRODUCT_NAME_KEY);
    const std::string version = configuration.getString(config::VERSION_KEY);
    // The pages name the company through the configuration themselves; a
    // configuration without it is broken all the same.
    configuration.getString(config::COMPANY_NAME_KEY);
    const std::string contactEmail = configuration.getString(config::CONTACT_EMAIL_KEY);
    // Not used here, but a configuration without a boolean here is broken.
    configuration.getBool(config::START_AUTOMATICALLY_KEY);
    const std::string autostartValue = configuration.getString(config::AUTOSTART_VALUE_KEY);
    const bool showWelcome = configuration.getBool(config::SHOW_WELCOME_DIALOG_KEY);

    _reporter.setProductInformation(productName, version, contactEmail);
    _assertionBox.setProductInformation(productName, contactEmail, version);

    windows::synchronization::NamedMutexImpl singleInstance(SINGLE_INSTANCE_NAME);
    if (!singleInstance.acquire()) {
        _reporter.showInformation(productName + ALREADY_RUNNING_TEXT);
        raiseRunningInstance();
        return;
    }

    windows::security::FilePermissionImpl permission;
    windows::file::FileInitializerImpl initializer(checker, saver, permission);
    for (const char* file : {CONFIG_FILE, GOOD_TOKENS_FILE, SPAM_TOKENS_FILE, EMAIL_PROGRAMS_FILE}) {
        initializer.initializeFile(file);
    }

    util::spam::MessageTokenizerImpl tokenizer;
    util::database::RawDatabaseReaderImpl reader;
    util::database::RawDatabaseWriterImpl writer;
    util::spam::SpamTokensImpl goodTokens(GOOD_TOKENS_FILE, loader, saver, reader, writer);
    util::spam::SpamTokensImpl spamTokens(SPAM_TOKENS_FILE, loader, saver, reader, writer);
    util::spam::SpamTokenDatabasesImpl stores(goodTokens, spamTokens);
    util::spam::GrahamEvidenceFinderImpl finder(stores, util::spam::ROBINSON_STRENGTH,
                                                util::spam::ROBINSON_ASSUMED_PROBABILITY);
    util::spam::BayersianSpamAnalyserImpl analyser(finder);

    windows::process::ProcessListImpl processes;
    InterceptorDll interceptor(INTERCEPTOR_LIBRARY_FILE_NAME, processes);

    EmailProgramDatabaseImpl programs(EMAIL_PROGRAMS_FILE, loader, saver, checker, reader, writer);

    runMainWindow(minimized, productName, version, configuration, autostartValue, showWelcome,
                  tokenizer, stores, analyser, interceptor, programs);
}

void GuiApp::Run::runMainWindow(bool minimized, const std::string& productName,
                                const std::string& version, util::config::ConfigImpl& configuration,
                                const std::string& autostartValue, bool showWelcome,
                                util::spam::MessageTokenizerImpl& tokenizer,
                                util::spam::SpamTokenDatabasesImpl& stores,
                                util::spam::BayersianSpamAnalyserImpl& analyser,
                                InterceptorDll& interceptor, EmailProgramDatabaseImpl& programs) {
    // Everything from here on shows windows.
    if (!_haveDisplay) {
        throw windows::html::HtmlDialogException(noDisplayText());
    }
    windows::window::WindowManagerImpl windowManager(_reporter, _reporter);
    windows::html::LinkOpenerImpl links;
    windows::html::HtmlDialogServices services{windowManager, _reporter, _reporter, links};
    windows::graphics::IconFromIdImpl icons;
    MessageDialogPresenterImpl messageDialogs(icons, services);

    if (showWelcome && !minimized) {
        const MessageDialogAnswer answer =
            messageDialogs.show("Welcome to " + productName, welcomeText(productName),
                                WELCOME_CHECKBOX_TEXT, false, 0);
        configuration.setBool(util::config::SHOW_WELCOME_DIALOG_KEY, !answer.checked);
        configuration.saveTo("");
    }

    TrainingPresenterImpl trainingPresenter(icons, services);
    windows::registry::AutostartEntryImpl autostart(autostartValue, MINIMIZED_ARGUMENT);
    windows::window::statusarea::StatusArea2Impl trayIcon(
        windows::window::statusarea::STATUS_ICON_ID,
        windows::window::statusarea::STATUS_CALLBACK_MESSAGE,
        "Click to open " + productName + ".", windowManager);
    const bool mature =
        stores.getGoodTokens().getNumberOfMessages() >= TrainingOffAdvisorImpl::MATURE_MESSAGE_COUNT &&
        stores.getSpamTokens().getNumberOfMessages() >= TrainingOffAdvisorImpl::MATURE_MESSAGE_COUNT;
    TrainingOffAdvisorImpl advisor(messageDialogs, mature);

    ClassificationPathImpl path(tokenizer, stores, analyser, trainingPresenter);
    ClassificationRequestHandlerImpl requests(path, _reporter, _reporter);
    ProgramFileChooserImpl fileChooser;

    GuiDialog mainWindow(minimized, productName, version, _reporter, configuration, autostart,
                         trayIcon, interceptor, requests, stores, programs, advisor, fileChooser,
                         icons, services);
    // The interceptor and `zorbel-spam ask` find the window under this name.
    windows::window::WindowListenerImpl listener(
        mainWindow.host(), windows::window::channel::RuntimeFolder::MAIN_WINDOW, _reporter,
        _reporter);
    const SessionEnd sessionEnd(mainWindow.host());
    mainWindow.doModal();
}

GuiApp::Process GuiApp::currentProcess() {
    return {windows::file::getModuleFileName(), windows::file::getCommandLine()};
}

GuiApp::GuiApp(Process process) : _process(std::move(process)) {}

bool GuiApp::InitInstance() {
    _exitStatus = EXIT_NORMAL;
    // The toolkit first; without a display the boxes go to standard error and
    // whatever needs no window (a second start, a failed start) still works.
    const bool haveDisplay = gtk_init_check(nullptr, nullptr);

    windows::window::StandardErrorMessageBoxImpl standardError(std::cerr);
    windows::window::gtk::GtkMessageBoxImpl messageBoxes(standardError);
    windows::window::MessageBoxReporterImpl reporter(messageBoxes);
    windows::window::AssertionMessageBoxImpl assertionBox(reporter);
    const exceptions::AssertionReporterScope assertionScope(assertionBox);

    try {
        Run(*this, reporter, assertionBox, haveDisplay).run();
    } catch (const exceptions::Exception& exception) {
        _exitStatus = EXIT_START_FAILED;
        reporter.reportException(exception,
                                 {REPORTING_METHOD, REPORTING_FILE, REPORTING_LINE_EXCEPTION});
    } catch (...) {
        _exitStatus = EXIT_START_FAILED;
        reporter.reportCatchAll({REPORTING_METHOD, REPORTING_FILE, REPORTING_LINE_CATCH_ALL});
    }
    return false;
}

}  // namespace products::zezuridozu::gui

#include "products/zezuridozu/gui/GuiApp.h"

#include <glib-unix.h>
#include <gtk/gtk.h>

#include <csignal>
#include <cstring>
#include <iostream>

#include "exceptions/AssertionReporterScope.h"
#include "exceptions/Exception.h"
#include "io/file/FileCheckerImpl.h"
#include "io/file/FileLoaderImpl.h"
#include "io/file/FileSaverImpl.h"
#include "products/zezuridozu/gui/ClassificationPathImpl.h"
#include "products/zezuridozu/gui/ClassificationRequestHandlerImpl.h"
#include "products/zezuridozu/gui/EmailProgramDatabaseImpl.h"
#include "products/zezuridozu/gui/GuiDialog.h"
#include "products/zezuridozu/gui/InterceptorDll.h"
#include "products/zezuridozu/gui/MainWindowMessages.h"
#include "products/zezuridozu/gui/MessageDialogPresenterImpl.h"
#include "products/zezuridozu/gui/ProgramFileChooserImpl.h"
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
#include "windows/html/HtmlDialogServices.h"
#include "windows/html/LinkOpenerImpl.h"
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
namespace statusarea = windows::window::statusarea;

constexpr const char* MINIMIZED_ARGUMENT = "-minimized";
constexpr const char* CONFIG_FILE = "./system/config.cfg";
constexpr const char* GOOD_FILE = "./system/good.dat";
constexpr const char* SPAM_FILE = "./system/spam.dat";
constexpr const char* PROGRAMS_FILE = "./system/emailprograms.dat";
constexpr const char* INTERCEPTOR_FILE = "./system/filter.so";
constexpr std::uint32_t TRAINING_MATURITY = 100;

constexpr const char* WELCOME_PARAGRAPH =
    " has been setup to protect all major e-mail programs, however, if you are using an e-mail "
    "client that is not in the list, you will have to add it.\n\nAt first, the filter will have "
    "no knowledge of what's spam and what's not spam, and it will learn from your guidance. After "
    "a while the filter has developed and will start to make its own decisions. You can see this "
    "development under the 'Statistics' page. E-mail classified as spam will get a tagged "
    "subject. You can easily set your e-mail client move all incomming spam messages to a "
    "special folder.";

/// The window that SIGTERM, SIGHUP and SIGINT reach as the session's end.
struct SessionEnd {
    windows::window::WindowManager& windows;
    GuiDialog& window;
};

gboolean endSession(gpointer data) {
    auto* end = static_cast<SessionEnd*>(data);
    // At once, also inside a box or a training dialog: the clean-up saves
    // what is pending and ends the main window's run...
    end->windows.sendMessage(end->window.host().windowHandle(), WM_ENDSESSION, 1, 0);
    // ...which returns only after the runs opened on top of it: close them
    // as their close box would. A training question closed so is answered
    // "not spam", and nothing observes the stores any more to save that.
    GList* toplevels = gtk_window_list_toplevels();
    for (GList* item = toplevels; item != nullptr; item = item->next) {
        GtkWindow* other = GTK_WINDOW(item->data);
        if (GTK_IS_DIALOG(other) && other != end->window.host().frame()) {
            gtk_dialog_response(GTK_DIALOG(other), GTK_RESPONSE_DELETE_EVENT);
        }
    }
    g_list_free(toplevels);
    return G_SOURCE_CONTINUE;
}

/// The signal watches for the main window's run, removed again when it ends.
class SessionSignals {
public:
    explicit SessionSignals(SessionEnd& end) {
        for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
            _sources.push_back(g_unix_signal_add(signal, endSession, &end));
        }
    }
    ~SessionSignals() {
        for (const guint source : _sources) {
            g_source_remove(source);
        }
    }
    SessionSignals(const SessionSignals&) = delete;
    SessionSignals& operator=(const SessionSignals&) = delete;

private:
    std::vector<guint> _sources;
};

bool startsMinimized(const util::parser::CommandLine& commandLine) {
    // Exactly one argument, byte for byte: anything else starts normally.
    return commandLine.getArgumentCount() == 2 &&
           std::strcmp(commandLine.getArguments()[1], MINIMIZED_ARGUMENT) == 0;
}

/// Everything from the program's folder to the end of the main window's run;
/// what it builds is gone again, in reverse order, when it returns or throws.
void runProgram(windows::window::MessageBoxReporterImpl& reporter,
                windows::window::AssertionMessageBoxImpl& assertions) {
    windows::file::CurrentDirectoryImpl currentDirectory;
    currentDirectory.setCurrentDirectory(
        util::parser::ArgumentParserHelpers::getDirectory(windows::file::getModuleFileName()));

    util::parser::CommandLine commandLine(windows::file::getCommandLine());
    const bool minimized = startsMinimized(commandLine);

    util::ScramblingCodecImpl codec(util::CONFIGURATION_KEY);
    io::file::FileLoaderImpl plainLoader;
    io::file::FileSaverImpl plainSaver;
    util::DecodingFileLoader decodingLoader(codec, codec, plainLoader);
    util::EncodingFileSaver encodingSaver(codec, plainSaver);
    config::ConfigImpl configuration(CONFIG_FILE, config::ConfigSource::FILE_NAME, decodingLoader,
                                     encodingSaver);
    const std::string productName = configuration.getString(config::PRODUCT_NAME_KEY);
    const std::string version = configuration.getString(config::VERSION_KEY);
    configuration.getString(config::COMPANY_NAME_KEY);
    const std::string contact = configuration.getString(config::CONTACT_EMAIL_KEY);
    configuration.getBool(config::START_AUTOMATICALLY_KEY);  // a bad value ends start-up here
    const std::string autostartValue = configuration.getString(config::AUTOSTART_VALUE_KEY);
    const bool showWelcome = configuration.getBool(config::SHOW_WELCOME_DIALOG_KEY);
    reporter.setProductInformation(productName, version, contact);
    assertions.setProductInformation(productName, contact, version);

    windows::synchronization::NamedMutexImpl instanceLock(GuiApp::INSTANCE_LOCK_NAME);
    if (!instanceLock.acquire()) {
        reporter.showInformation(productName + " is already running.");
        // The first instance may have no tray icon to be opened from: ask
        // its window to show itself, as a click on the icon would.
        windows::window::channel::MessageClientImpl client;
        statusarea::sendIconClick(client, statusarea::STATUS_ICON_ID,
                                  statusarea::STATUS_CALLBACK_MESSAGE);
        return;
    }

    io::file::FileCheckerImpl checker;
    windows::security::FilePermissionImpl permission;
    windows::file::FileInitializerImpl initializer(checker, plainSaver, permission);
    for (const char* file : {CONFIG_FILE, GOOD_FILE, SPAM_FILE, PROGRAMS_FILE}) {
        initializer.initializeFile(file);
    }

    util::spam::MessageTokenizerImpl tokenizer;
    util::database::RawDatabaseReaderImpl reader;
    util::database::RawDatabaseWriterImpl writer;
    util::spam::SpamTokensImpl good(GOOD_FILE, plainLoader, plainSaver, reader, writer);
    util::spam::SpamTokensImpl spam(SPAM_FILE, plainLoader, plainSaver, reader, writer);
    util::spam::SpamTokenDatabasesImpl stores(good, spam);
    util::spam::GrahamEvidenceFinderImpl finder(stores, util::spam::ROBINSON_STRENGTH,
                                                util::spam::ROBINSON_ASSUMED_PROBABILITY);
    util::spam::BayersianSpamAnalyserImpl analyser(finder);

    windows::process::ProcessListImpl processes;
    InterceptorDll interceptor(INTERCEPTOR_FILE, processes);
    EmailProgramDatabaseImpl programs(PROGRAMS_FILE, plainLoader, plainSaver, checker, reader,
                                      writer);

    windows::window::WindowManagerImpl windows(reporter, reporter);
    windows::html::LinkOpenerImpl links;
    windows::html::HtmlDialogServices services{windows, reporter, reporter, links};
    windows::graphics::IconFromIdImpl icons;
    MessageDialogPresenterImpl messageDialogs(icons, services);
    if (showWelcome && !minimized) {
        const MessageDialogAnswer answer = messageDialogs.show(
            "Welcome to " + productName,
            "Thank you for choosing " + productName + ", we hope you will\tbe delighted.\n\n" +
                productName + WELCOME_PARAGRAPH,
            "Don't show me again.", false, 0);
        configuration.setBool(config::SHOW_WELCOME_DIALOG_KEY, !answer.checked);
        configuration.saveTo("");
    }

    TrainingPresenterImpl trainingPresenter(icons, services);
    windows::registry::AutostartEntryImpl autostart(autostartValue, MINIMIZED_ARGUMENT);
    statusarea::StatusArea2Impl trayIcon(statusarea::STATUS_ICON_ID,
                                         statusarea::STATUS_CALLBACK_MESSAGE,
                                         "Click to open " + productName + ".", windows);
    TrainingOffAdvisorImpl advisor(messageDialogs, good.getNumberOfMessages() >= TRAINING_MATURITY &&
                                                       spam.getNumberOfMessages() >= TRAINING_MATURITY);
    ClassificationPathImpl path(tokenizer, stores, analyser, trainingPresenter);
    ClassificationRequestHandlerImpl requests(path, reporter, reporter);
    ProgramFileChooserImpl fileChooser;

    GuiDialog window(minimized, productName, version, reporter, configuration, autostart,
                     trayIcon, interceptor, requests, stores, programs, advisor, fileChooser, icons,
                     services);
    // The name other programs find the window by: the interceptor library,
    // the pipe client and `zorbel-spam ask`.
    windows::window::WindowListenerImpl listener(
        window.host(), windows::window::channel::RuntimeFolder::MAIN_WINDOW, reporter, reporter);
    SessionEnd end{windows, window};
    SessionSignals signals(end);
    window.doModal();
}

}  // namespace

bool GuiApp::InitInstance() {
    windows::window::StandardErrorMessageBoxImpl withoutDisplay(std::cerr);
    windows::window::gtk::GtkMessageBoxImpl boxes(withoutDisplay);
    windows::window::MessageBoxReporterImpl reporter(boxes);
    windows::window::AssertionMessageBoxImpl assertions(reporter);
    exceptions::AssertionReporterScope installed(assertions);
    try {
        runProgram(reporter, assertions);
    } catch (const exceptions::Exception& exception) {
        reporter.reportException(exception, {REPORTING_METHOD, REPORTING_FILE, __LINE__});
    } catch (...) {
        reporter.reportCatchAll({REPORTING_METHOD, REPORTING_FILE, __LINE__});
    }
    return false;
}

}  // namespace products::zezuridozu::gui

/*
 * Builds the main window the way start-up builds it, over in-memory files, and records what the
 * window asks of the tray and the interceptor so tests can check it. window() builds everything on
 * its first call: it writes configText into the files, then makes the configuration, the autostart
 * entry, the program database and the dialog, in that order, each from what came before. run()
 * hooks the test steps onto the first page load and then enters the modal loop. show() counts page
 * loads in `loads`, so page changes must go through it for waitForLoads to wait for the right
 * count.
 */
#include "MainWindowFixture.h"

#include <gtk/gtk.h>

#include <filesystem>

#include "exceptions/Exception.h"
#include "products/zezuridozu/gui/DialogOpening.h"
#include "windows/graphics/IconTable.h"
#include "windows/window/statusarea/StatusAreaException.h"

namespace tests::mainwindow {

using products::zezuridozu::gui::EmailProgram;
using products::zezuridozu::gui::GuiDialog;

// Only stores both; the icon pointer is kept as given, so the caller keeps ownership of the icon.
void RecordingTray::setWindowAndIcon(windows::window::WindowHandle handle,
                                     const windows::window::statusarea::StatusIcon* picture) {
    window = handle;
    icon = picture;
}

void RecordingTray::add() {
    // The call is counted before the check, so a refused add still counts: with trayRuns false,
    // adds becomes 1 while shown stays false.
    ++adds;
    if (!trayRuns) {
        throw windows::window::statusarea::StatusAreaException("No tray runs on this desktop.");
    }
    shown = true;
}

void RecordingTray::remove() {
    // Counts and clears shown on every call, even when the icon was not shown.
    ++removes;
    shown = false;
}

void RecordingInterceptor::setEmailPrograms(const std::vector<EmailProgram>& list) {
    // Only the names are kept; each call appends one list, so two calls leave two entries in
    // programLists.
    std::vector<std::string> names;
    for (const EmailProgram& program : list) {
        names.push_back(program.getName());
    }
    programLists.push_back(names);
}

bool RecordingInterceptor::guardProcess(std::uint32_t processId) {
    // Every id is recorded in call order, duplicates included, and reported as guarded.
    guarded.push_back(processId);
    return true;
}

MainWindowTest::MainWindowTest() = default;

void MainWindowTest::SetUpTestSuite() {
    // The picture loader tells an SVG by the desktop's type database, which
    // GIO reads once, from XDG_DATA_DIRS: read it before a sandbox empties that.
    windows::graphics::IconFromIdImpl icons;
    // The icon is destroyed at once; only the side effect of the load matters.
    windows::graphics::destroyIcon(icons.getIconHandleFromId(products::zezuridozu::gui::APPLICATION_ICON, 16, 16));
}

void MainWindowTest::SetUp() {
    // Skipping here rather than failing lets the suite pass without a display, where
    // gtk_init_check in main leaves no default display.
    if (gdk_display_get_default() == nullptr) {
        GTEST_SKIP() << "no display: run under xvfb-run -a dbus-run-session --";
    }
}

GuiDialog& MainWindowTest::window(bool startMinimized) {
    // Only the first call builds; later calls return the same dialog and ignore startMinimized, so
    // set configText before the first call.
    if (!dialog) try {
        files.files[CONFIG_FILE] = configText;
        // The configuration reads the text just written under CONFIG_FILE, and the autostart entry
        // and the dialog read their values from it, so this order is required.
        config.emplace(CONFIG_FILE, util::config::ConfigSource::FILE_NAME, files, files);
        autostart.emplace(config->getString("AutostartValue"), "-minimized");
        programs.emplace(PROGRAMS_FILE, files, files, files, reader, writer);
        dialog.emplace(startMinimized, config->getString("ProductName"), config->getString("Version"),
                       reporter, *config, *autostart, tray, interceptor, requests, stores.databases,
                       *programs, advisor, chooser, icons, services);
    } catch (const exceptions::Exception& exception) {
        // Our exceptions are not std::exceptions: say what went wrong.
        ADD_FAILURE() << exception.getMessage();
        // Rethrown so the test stops here; dialog stays empty.
        throw;
    }
    return *dialog;
}

int MainWindowTest::run(std::function<void(support::HtmlDialogDriver&)> steps,
                        bool startMinimized) {
    GuiDialog& main = window(startMinimized);
    // The steps must be registered before doModal, which blocks until the window ends; they run
    // inside its loop.
    support::HtmlDialogDriver::whenLoaded(main.host(), std::move(steps));
    return main.doModal();
}

void MainWindowTest::show(support::HtmlDialogDriver& page, int pageNumber) {
    // Setting location.href starts a new load. loads starts at 1 for the first page, so the first
    // show waits for 2 completed loads, the next for 3.
    page.evaluate("location.href = '" + std::to_string(pageNumber) + "'; return true;");
    ASSERT_TRUE(page.waitForLoads(++loads)) << "page " << pageNumber << " did not load";
}

std::string MainWindowTest::pageText(support::HtmlDialogDriver& page) {
    // A script that threw gives an empty string, the same as an empty page.
    return page.evaluate("return document.body.innerText;").value_or("");
}

int MainWindowTest::configInt(const std::string& key) { return config->getInt(key); }

bool MainWindowTest::configBool(const std::string& key) { return config->getBool(key); }

std::vector<std::string> MainWindowTest::autostartEntries() const {
    std::vector<std::string> names;
    // Reads the sandbox's config home, not the user's. The result is empty when the folder does
    // not exist, and its order is whatever the directory iteration gives.
    const std::filesystem::path folder = std::filesystem::path(sandbox.configHome()) / "autostart";
    if (std::filesystem::is_directory(folder)) {
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            names.push_back(entry.path().filename().string());
        }
    }
    return names;
}

}  // namespace tests::mainwindow

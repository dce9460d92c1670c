/*
 * Declares the main-window test fixture and the fakes it plugs in: a tray that can be told no tray
 * runs, an interceptor that records its calls, a request handler and a training advisor with fixed
 * answers, and a file chooser that returns a set path. The fakes' fields are public, so a test
 * sets answers before window() and reads the records after run(). The fixture's members are
 * declared in dependency order, because later brace initializers take earlier members and the
 * optional members are filled only by window().
 */
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "fakes/InMemoryFiles.h"
#include "fakes/RecordingLinkOpener.h"
#include "fakes/RecordingMessageBox.h"
#include "fakes/TrainedStores.h"
#include "products/zezuridozu/gui/ClassificationRequestHandler.h"
#include "products/zezuridozu/gui/EmailProgramDatabaseImpl.h"
#include "products/zezuridozu/gui/GuiDialog.h"
#include "products/zezuridozu/gui/Interceptor.h"
#include "products/zezuridozu/gui/ProgramFileChooser.h"
#include "products/zezuridozu/gui/TrainingOffAdvisor.h"
#include "support/HtmlDialogDriver.h"
#include "support/XdgSandbox.h"
#include "util/config/ConfigImpl.h"
#include "util/database/RawDatabaseReaderImpl.h"
#include "util/database/RawDatabaseWriterImpl.h"
#include "windows/graphics/IconFromIdImpl.h"
#include "windows/registry/AutostartEntryImpl.h"
#include "windows/window/MessageBoxReporterImpl.h"
#include "windows/window/WindowManagerImpl.h"
#include "windows/window/statusarea/StatusArea2.h"

namespace tests::mainwindow {

/// A tray that takes the icon unless told that no tray runs.
class RecordingTray : public windows::window::statusarea::StatusArea2 {
public:
    void setWindowAndIcon(windows::window::WindowHandle window,
                          const windows::window::statusarea::StatusIcon* icon) override;
    bool isShown() override { return shown; }
    void add() override;
    void remove() override;
    // When false, add() throws StatusAreaException.
    bool trayRuns = true;
    bool shown = false;
    int adds = 0;
    int removes = 0;
    // Stays 0 until setWindowAndIcon is called.
    windows::window::WindowHandle window = 0;
    const windows::window::statusarea::StatusIcon* icon = nullptr;
};

class RecordingInterceptor : public products::zezuridozu::gui::Interceptor {
public:
    // Only stores the handle.
    void initialize(std::uint32_t windowHandle) override { window = windowHandle; }
    void setEmailPrograms(const std::vector<products::zezuridozu::gui::EmailProgram>& programs) override;
    bool guardProcess(std::uint32_t processId) override;
    // Only counts calls.
    void guardAllProcesses() override { ++guardAllCalls; }
    std::uint32_t window = 0;
    std::vector<std::vector<std::string>> programLists;  // names, per call
    std::vector<std::uint32_t> guarded;
    int guardAllCalls = 0;
};

/// Answers every request with `outcome`.
class FixedRequests : public products::zezuridozu::gui::ClassificationRequestHandler {
public:
    // Ignores every argument but settings, which it copies into seen; outcome is empty unless a
    // test sets it, so by default every request returns nothing.
    std::optional<products::zezuridozu::gui::ClassificationOutcome> handleRequest(
        const products::zezuridozu::gui::CopyDataStruct*,
        const products::zezuridozu::gui::ClassificationSettings& settings,
        products::zezuridozu::gui::WindowHandle) override {
        seen.push_back(settings);
        return outcome;
    }
    std::optional<products::zezuridozu::gui::ClassificationOutcome> outcome;
    std::vector<products::zezuridozu::gui::ClassificationSettings> seen;
};

class FixedAdvisor : public products::zezuridozu::gui::TrainingOffAdvisor {
public:
    bool isTrainingMature() const override { return mature; }
    bool evaluate(std::uint32_t good, std::uint32_t spam) override {
        // Also sets mature as a side effect, which isTrainingMature then returns: evaluate(100,
        // 100) gives true, and evaluate(99, 500) gives false.
        return mature = good >= 100 && spam >= 100;
    }
    bool askToTurnTrainingOff(const std::string&, const std::string&, bool,
                              products::zezuridozu::gui::WindowHandle) override {
        // Counts the question and answers with `answer` whatever the texts; answer is false by
        // default.
        ++questions;
        return answer;
    }
    bool mature = false;
    bool answer = false;
    int questions = 0;
};

class FixedChooser : public products::zezuridozu::gui::ProgramFileChooser {
public:
    // Returns empty until a test sets chosen.
    std::optional<std::string> chooseProgram(GtkWindow*) override { return chosen; }
    std::optional<std::string> chosen;
};

/// The main window wired as start-up wires it, over files in memory, a
/// sandboxed autostart folder and fakes for the tray, the interceptor and
/// the classification path.
class MainWindowTest : public testing::Test {
protected:
    static constexpr const char* CONFIG_FILE = "config.cfg";
    static constexpr const char* PROGRAMS_FILE = "emailprograms.dat";

    MainWindowTest();
    static void SetUpTestSuite();
    void SetUp() override;

    /// The window, made on first use with the configuration text `configText`.
    products::zezuridozu::gui::GuiDialog& window(bool startMinimized = false);
    /// Runs `steps` once the first page has loaded, then the window; its result.
    int run(std::function<void(support::HtmlDialogDriver&)> steps, bool startMinimized = false);
    /// Goes to page `page` and waits until it has loaded and been filled.
    void show(support::HtmlDialogDriver& page, int pageNumber);
    /// The whole visible text of the page.
    std::string pageText(support::HtmlDialogDriver& page);
    int configInt(const std::string& key);
    bool configBool(const std::string& key);
    /// The autostart folder's entries.
    std::vector<std::string> autostartEntries() const;

    // Read only on the first window() call, so a change must come before it. window() reads
    // ProductName, Version and AutostartValue from it.
    std::string configText =
        "ProductName=Zorbel Spam Filter\nVersion=1.2\nAutostartValue=zorbel-spam-filter\n"
        "StartAutomatically=false\nTrainingMode=0\nSpamSensitivity=1\n";
    // autostartEntries() looks for its autostart folder under this sandbox.
    support::XdgSandbox sandbox;
    fakes::InMemoryFiles files;
    fakes::RecordingMessageBox boxes;
    // Built from boxes, declared above; windows and services below take this reporter, so the
    // declaration order must be kept.
    windows::window::MessageBoxReporterImpl reporter{boxes};
    windows::window::WindowManagerImpl windows{reporter, reporter};
    fakes::RecordingLinkOpener links;
    windows::html::HtmlDialogServices services{windows, reporter, reporter, links};
    util::database::RawDatabaseReaderImpl reader;
    util::database::RawDatabaseWriterImpl writer;
    // The three optionals stay empty until window() fills them.
    std::optional<util::config::ConfigImpl> config;
    std::optional<windows::registry::AutostartEntryImpl> autostart;
    std::optional<products::zezuridozu::gui::EmailProgramDatabaseImpl> programs;
    fakes::TrainedStores stores;
    RecordingTray tray;
    RecordingInterceptor interceptor;
    FixedRequests requests;
    FixedAdvisor advisor;
    FixedChooser chooser;
    windows::graphics::IconFromIdImpl icons;
    // Declared last, so it is destroyed first, before the members it was built from.
    std::optional<products::zezuridozu::gui::GuiDialog> dialog;
    // Starts at 1 for the first page, which run() waits for; show() raises it by one per page.
    int loads = 1;
};

}  // namespace tests::mainwindow

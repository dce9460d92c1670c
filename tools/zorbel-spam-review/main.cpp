// zorbel-spam-review: sorting mail by hand. Shows the training dialog for
// each message file with the filter's opinion from the stores of a program
// folder, trains the store the user chose and saves. A program of its own,
// so that the command-line tool never loads GTK and WebKit.

#include <gtk/gtk.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "Arguments.h"
#include "Commands.h"
#include "Engine.h"
#include "FailureText.h"
#include "MessageFiles.h"
#include "ReviewPresenter.h"
#include "exceptions/AssertionReporterScope.h"
#include "products/zezuridozu/gui/ClassificationPathImpl.h"
#include "windows/graphics/IconFromIdImpl.h"
#include "windows/html/LinkOpenerImpl.h"
#include "windows/window/AssertionMessageBoxImpl.h"
#include "windows/window/MessageBoxReporterImpl.h"
#include "windows/window/StandardErrorMessageBoxImpl.h"
#include "windows/window/WindowManagerImpl.h"

namespace {

constexpr const char* USAGE =
    "usage: zorbel-spam review [--sensitivity 0|1] [--dir DIR] FILE...\n"
    "Shows each message with the filter's opinion; Spam or Ordinary trains that\n"
    "store, Enter takes the filter's side, closing the dialog stops the review.\n"
    "What was learnt is saved in DIR/system (default: the program's folder).\n";

// Command-line mistakes exit with 2, unlike read, display and engine failures, which exit with
// EXIT_FAILURE.
constexpr int EXIT_USAGE = 2;

// Counts the messages classified good and spam; the counts decide which stores are saved and are
// printed at the end.
struct Tally {
    std::size_t good = 0;
    std::size_t spam = 0;
};

/// Shows every file in turn; stops early when the user closes the dialog.
/// A file that cannot be read or shown is reported on one line and skipped.
int reviewFiles(const std::vector<std::string>& files,
                products::zezuridozu::gui::ClassificationPath& path, int sensitivity,
                Tally& tally) {
    const products::zezuridozu::gui::ClassificationSettings settings{
        products::zezuridozu::gui::TRAINING_MODE_ALWAYS, sensitivity};
    int status = 0;
    for (const std::string& file : files) {
        try {
            const bool read = tools::withMessageFile(file, [&](const std::string& bytes) {
                const auto outcome = path.classify(bytes, settings, 0);
                // The tally follows the classification's verdict. A file whose dialog was closed
                // throws before this line, so it is never counted.
                ++(outcome.verdictSpam ? tally.spam : tally.good);
                std::printf("%s\t%s\n", file.c_str(), outcome.verdictSpam ? "spam" : "good");
            });
            // A file that could not be read sets the failure status while the loop moves on; a
            // later success does not reset it.
            status = read ? status : EXIT_FAILURE;
        } catch (const tools::ReviewStopped&) {
            std::printf("%s\tnot reviewed: the dialog was closed\n", file.c_str());
            // Closing the dialog ends the whole loop, and the remaining files get no line at all.
            break;
        }
    }
    return status;
}

int runReview(int argc, char** argv) {
    int sensitivity = 1;
    std::string folder;
    std::vector<std::string> files;
    try {
        tools::Arguments arguments(std::vector<std::string>(argv + 1, argv + argc));
        // The options are taken before rest(), which refuses any option word still left, so an
        // unknown option becomes a UsageError.
        sensitivity = tools::takeSensitivity(arguments);
        const auto dir = arguments.takeValue("--dir");
        files = arguments.rest();
        if (files.empty()) {
            throw tools::UsageError("review needs at least one FILE");
        }
        // When --dir is absent, programFolder is given null.
        folder = tools::programFolder(dir ? &*dir : nullptr);
    } catch (const tools::UsageError& error) {
        std::fprintf(stderr, "zorbel-spam review: %s\n%s", error.what(), USAGE);
        return EXIT_USAGE;
    }
    // GTK starts only after the arguments are accepted, so a wrong command line is reported even
    // with no display.
    if (!gtk_init_check(nullptr, nullptr)) {
        std::fprintf(stderr,
                     "zorbel-spam review: no display to show the training dialog on "
                     "(DISPLAY is \"%s\")\n",
                     g_getenv("DISPLAY") != nullptr ? g_getenv("DISPLAY") : "");
        return EXIT_FAILURE;
    }

    // Message boxes go to standard error; the one reporter is passed in two roles both to the
    // window manager and to the dialog services.
    windows::window::StandardErrorMessageBoxImpl standardError(std::cerr);
    windows::window::MessageBoxReporterImpl reporter(standardError);
    windows::window::WindowManagerImpl windows(reporter, reporter);
    windows::html::LinkOpenerImpl links;
    windows::html::HtmlDialogServices services{windows, reporter, reporter, links};
    windows::graphics::IconFromIdImpl icons;
    tools::ReviewPresenter reviewer(icons, services);

    Tally tally;
    int status = 0;
    try {
        // If building the engine throws, nothing has been learnt yet; the outer catch reports it
        // and exits with failure.
        tools::Engine engine(folder);
        products::zezuridozu::gui::ClassificationPathImpl path(engine.tokenizer, engine.databases(),
                                                               engine.analyser(), reviewer);
        try {
            status = reviewFiles(files, path, sensitivity, tally);
        } catch (...) {
            // What the user taught before the failure is still saved below.
            std::fflush(stdout);
            std::fprintf(stderr, "zorbel-spam review: %s\n",
                         tools::describeCurrentFailure().c_str());
            status = EXIT_FAILURE;
        }
        // Only the stores that were taught are saved, good with false and spam with true, even
        // when the loop ended in a failure.
        if (tally.good > 0) {
            engine.save(false);
        }
        if (tally.spam > 0) {
            engine.save(true);
        }
    } catch (...) {
        const std::string failure = tools::describeCurrentFailure();
        // stdout is flushed first, so the per-file lines already printed appear before the error.
        std::fflush(stdout);
        std::fprintf(stderr, "zorbel-spam review: %s\n", failure.c_str());
        return EXIT_FAILURE;
    }
    std::printf("learnt %zu good and %zu spam message(s)\n", tally.good, tally.spam);
    return status;
}

}  // namespace

// An assertion reporter that writes to standard error is in scope for the whole run, set up before
// any argument is read.
int main(int argc, char** argv) {
    windows::window::StandardErrorMessageBoxImpl standardError(std::cerr);
    windows::window::MessageBoxReporterImpl messageBoxes(standardError);
    windows::window::AssertionMessageBoxImpl assertionBox(messageBoxes);
    const exceptions::AssertionReporterScope assertionScope(assertionBox);
    return runReview(argc, argv);
}

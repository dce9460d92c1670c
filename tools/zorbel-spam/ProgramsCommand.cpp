/*
 * Lists, adds or removes the e-mail programs kept in system/emailprograms.dat under the program
 * folder. runPrograms takes --dir, checks that the remaining words form one of three commands,
 * opens the store with the file and database helpers, and passes it to addProgram or
 * removeProgram. Each of these saves after its change and then prints a restart notice; list
 * prints each name and its description, separated by a tab.
 */
#include <cstdio>

#include "Commands.h"
#include "windows/file/FileVersionException.h"
#include "windows/file/FileVersionImpl.h"
#include "MessageFiles.h"
#include "exceptions/IllegalArgumentException.h"
#include "io/file/FileCheckerImpl.h"
#include "io/file/FileLoaderImpl.h"
#include "io/file/FileSaverImpl.h"
#include "products/zezuridozu/gui/EmailProgramDatabaseImpl.h"
#include "util/database/RawDatabaseReaderImpl.h"
#include "util/database/RawDatabaseWriterImpl.h"
#include "util/parser/ArgumentParserHelpers.h"

namespace tools {

namespace {

/// The name the desktop shows for the program at `path` (its desktop
/// entry's), else its file name, as the settings page names a new program.
std::string displayNameOf(const std::string& path, const std::string& fileName) {
    // When the version information cannot be read, the name falls back to the file name rather
    // than failing the command.
    try {
        return windows::file::FileVersionImpl(path).getFileDescription();
    } catch (const windows::file::FileVersionException&) {
        return fileName;
    }
}

constexpr const char* PROGRAMS_USAGE = "programs needs list, add PATH or remove NAME";

using products::zezuridozu::gui::EmailProgram;
using products::zezuridozu::gui::EmailProgramDatabase;

/// Adds the program as the settings page does: the name is the path's file
/// name, the display name comes from the program's desktop entry or, without
/// one, is the name.
int addProgram(EmailProgramDatabase& database, const std::string& path) {
    const std::string name = util::parser::ArgumentParserHelpers::getFileName(path);
    // An empty name is refused as a usage error, which main turns into exit status 2 with the
    // usage text.
    if (name.empty()) {
        throw UsageError("PATH names no file: " + path);
    }
    // A program already listed is left as it is and still counts as success, so running add twice
    // changes nothing.
    if (database.contains(name)) {
        std::printf("%s is already in the list\n", name.c_str());
        return 0;
    }
    database.add(name, displayNameOf(path, name));
    // The change is stored before the notice is printed, and the notice reads the description back
    // from the store.
    database.save();
    std::printf(
        "If %s is currently running, you will have to restart it before the spam "
        "filter is activated.\n",
        database.find(name).getDescription().c_str());
    return 0;
}

int removeProgram(EmailProgramDatabase& database, const std::string& name) {
    // An unknown name throws an ordinary exception, so main reports a failure with exit status 1
    // rather than a usage error.
    if (!database.contains(name)) {
        throw exceptions::IllegalArgumentException(name +
                                                   " is not in the list of e-mail programs.");
    }
    // The description is taken while the entry is still in the store; the notice is printed only
    // after the removal is saved.
    const std::string notice = "If " + database.find(name).getDescription() +
                               " is currently running, you will have to restart it before the "
                               "spam filter is deactivated.";
    database.remove(name);
    database.save();
    std::printf("%s\n", notice.c_str());
    return 0;
}

}  // namespace

int runPrograms(Arguments& arguments) {
    const auto dir = arguments.takeValue("--dir");
    const std::vector<std::string> words = arguments.rest();
    // Each form needs an exact word count: list alone, add or remove with one argument. Anything
    // else, including no words at all, is a usage error.
    const bool list = words.size() == 1 && words[0] == "list";
    const bool add = words.size() == 2 && words[0] == "add";
    const bool remove = words.size() == 2 && words[0] == "remove";
    if (!list && !add && !remove) {
        throw UsageError(PROGRAMS_USAGE);
    }
    io::file::FileLoaderImpl loader;
    io::file::FileSaverImpl saver;
    io::file::FileCheckerImpl checker;
    util::database::RawDatabaseReaderImpl reader;
    util::database::RawDatabaseWriterImpl writer;
    // The store is looked up in the --dir folder when given, else in the running executable's
    // folder.
    products::zezuridozu::gui::EmailProgramDatabaseImpl database(
        programFolder(dir ? &*dir : nullptr) + "/system/emailprograms.dat", loader, saver, checker,
        reader, writer);
    if (add) {
        return addProgram(database, words[1]);
    }
    if (remove) {
        return removeProgram(database, words[1]);
    }
    for (const EmailProgram& program : database.getPrograms()) {
        std::printf("%s\t%s\n", program.getName().c_str(), program.getDescription().c_str());
    }
    return 0;
}

}  // namespace tools

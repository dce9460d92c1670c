// zs-make-defaults: writes the system folder of a fresh installation from the
// readable defaults kept in the source tree. It uses the program's own
// configuration and e-mail program classes, so the files it writes are
// exactly what the program reads, and a default the program would refuse
// fails the build with the program's own message.

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <string>

#include "exceptions/Exception.h"
#include "io/file/FileCheckerImpl.h"
#include "io/file/FileHelper.h"
#include "io/file/FileLoaderImpl.h"
#include "io/file/FileSaverImpl.h"
#include "products/zezuridozu/gui/EmailProgramDatabaseImpl.h"
#include "util/DecodingFileLoader.h"
#include "util/EncodingFileSaver.h"
#include "util/ScramblingCodecImpl.h"
#include "util/config/ConfigImpl.h"
#include "util/config/InstalledKeys.h"
#include "util/database/RawDatabaseReaderImpl.h"
#include "util/database/RawDatabaseWriterImpl.h"

namespace {

constexpr const char* USAGE = "usage: zs-make-defaults CONFIG_DEFAULT PROGRAM_LIST SYSTEM_FOLDER\n";
constexpr int EXIT_USAGE = 2;
constexpr char PROGRAM_LIST_COMMENT = '#';
constexpr char PROGRAM_LIST_SEPARATOR = '\t';
// A name goes to the interceptor in a list ended by "?", and is a file name.
constexpr const char* CHARACTERS_NOT_IN_NAMES = "?/";

/// Checks every key the program reads, then scrambles the text into `target`
/// and reads it back the way the program does.
void writeConfiguration(const std::string& source, const std::string& target) {
    util::ScramblingCodecImpl codec(util::CONFIGURATION_KEY);
    io::file::FileLoaderImpl plainLoader;
    io::file::FileSaverImpl plainSaver;
    util::EncodingFileSaver saver(codec, plainSaver);
    util::config::ConfigImpl readable(source, util::config::ConfigSource::FILE_NAME, plainLoader,
                                      saver);
    for (const util::config::InstalledKey& key : util::config::INSTALLED_KEYS) {
        util::config::checkInstalledKey(readable, key);
    }
    readable.saveTo(target);

    util::DecodingFileLoader loader(codec, codec, plainLoader);
    util::config::ConfigImpl installed(target, util::config::ConfigSource::FILE_NAME, loader,
                                       saver);
    if (installed.getText() != readable.getText()) {
        throw std::runtime_error(target + " does not read back as " + source);
    }
}

/// Writes the programs of `source` (lines "name<TAB>display name", "#"
/// comments) to `target`, which is replaced whole.
void writePrograms(const std::string& source, const std::string& target) {
    std::filesystem::remove(target);
    io::file::FileLoaderImpl loader;
    io::file::FileSaverImpl saver;
    io::file::FileCheckerImpl checker;
    util::database::RawDatabaseReaderImpl reader;
    util::database::RawDatabaseWriterImpl writer;
    products::zezuridozu::gui::EmailProgramDatabaseImpl database(target, loader, saver, checker,
                                                                 reader, writer);
    std::istringstream lines(io::file::FileHelper::loadFile(source, 0));
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.empty() || line.front() == PROGRAM_LIST_COMMENT) {
            continue;
        }
        const std::size_t separator = line.find(PROGRAM_LIST_SEPARATOR);
        const std::string name = line.substr(0, separator);
        const std::string where = source + ":" + std::to_string(number) + ": ";
        if (separator == 0 || separator == std::string::npos ||
            line.find(PROGRAM_LIST_SEPARATOR, separator + 1) != std::string::npos) {
            throw std::runtime_error(where + "expected NAME<TAB>DISPLAY NAME");
        }
        if (name.find_first_of(CHARACTERS_NOT_IN_NAMES) != std::string::npos) {
            throw std::runtime_error(where + "a name cannot hold \"?\" or \"/\"");
        }
        if (database.contains(name)) {
            throw std::runtime_error(where + name + " is listed twice");
        }
        database.add(name, line.substr(separator + 1));
    }
    database.save();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fputs(USAGE, stderr);
        return EXIT_USAGE;
    }
    const std::string systemFolder = argv[3];
    try {
        writeConfiguration(argv[1], systemFolder + "/config.cfg");
        writePrograms(argv[2], systemFolder + "/emailprograms.dat");
    } catch (const exceptions::Exception& exception) {
        std::fprintf(stderr, "zs-make-defaults: %s\n", exception.getMessage().c_str());
        return 1;
    } catch (const std::exception& exception) {
        std::fprintf(stderr, "zs-make-defaults: %s\n", exception.what());
        return 1;
    }
    return 0;
}

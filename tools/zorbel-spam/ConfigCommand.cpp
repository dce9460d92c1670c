/*
 * Implements the config command on the program folder's system/config.cfg. The file is read
 * through a DecodingFileLoader and written through an EncodingFileSaver, both over one codec built
 * from the configuration key. "show" prints the whole text, "get" prints one key's value, and
 * "set" changes a key, checks it when it is an installed key, and then saves. Any other action or
 * word count is a usage error.
 */
#include <cstdio>

#include "Commands.h"
#include "MessageFiles.h"
#include "io/file/FileLoaderImpl.h"
#include "io/file/FileSaverImpl.h"
#include "util/DecodingFileLoader.h"
#include "util/EncodingFileSaver.h"
#include "util/ScramblingCodecImpl.h"
#include "util/config/ConfigImpl.h"
#include "util/config/InstalledKeys.h"

namespace tools {

namespace {

constexpr const char* CONFIG_USAGE = "config needs show, get KEY or set KEY VALUE";

}  // namespace

int runConfig(Arguments& arguments) {
    const auto dir = arguments.takeValue("--dir");
    const std::vector<std::string> words = arguments.rest();
    if (words.empty()) {
        throw UsageError(CONFIG_USAGE);
    }
    // One codec object serves both directions, so what set writes is what show and get read back.
    util::ScramblingCodecImpl codec(util::CONFIGURATION_KEY);
    io::file::FileLoaderImpl plainLoader;
    io::file::FileSaverImpl plainSaver;
    util::DecodingFileLoader loader(codec, codec, plainLoader);
    util::EncodingFileSaver saver(codec, plainSaver);
    const std::string fileName = programFolder(dir ? &*dir : nullptr) + "/system/config.cfg";

    const std::string& action = words[0];
    if (action == "show" && words.size() == 1) {
        util::config::ConfigImpl config(fileName, util::config::ConfigSource::FILE_NAME, loader,
                                        saver);
        const std::string& text = config.getText();
        std::fwrite(text.data(), 1, text.size(), stdout);
        // This adds a line break only when the text lacks one, so the output always ends with a
        // line break; an empty text prints nothing.
        if (!text.empty() && text.back() != '\n' && text.back() != '\r') {
            std::fputc('\n', stdout);
        }
        return 0;
    }
    if (action == "get" && words.size() == 2) {
        util::config::ConfigImpl config(fileName, util::config::ConfigSource::FILE_NAME, loader,
                                        saver);
        std::printf("%s\n", config.getString(words[1]).c_str());
        return 0;
    }
    if (action == "set" && words.size() == 3) {
        const std::string& key = words[1];
        const std::string& value = words[2];
        util::config::ConfigImpl config(fileName, util::config::ConfigSource::FILE_NAME, loader,
                                        saver);
        // The value is set in memory first, so the check below sees the new value; saveTo is
        // reached only once the check has returned.
        config.setString(key, value);
        // A value the program would refuse at its next start never reaches the file.
        if (const util::config::InstalledKey* installed =
                util::config::findInstalledKey(key.c_str())) {
            util::config::checkInstalledKey(config, *installed);
        }
        config.saveTo("");
        return 0;
    }
    throw UsageError(CONFIG_USAGE);
}

}  // namespace tools

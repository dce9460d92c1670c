/*
 * Resolves the XDG base folders from the environment on each call, falling back to fixed defaults
 * under $HOME or /usr. The two home getters try an absolute variable first, and applicationFolders
 * and autostartFolder build their paths on dataHome, dataDirs and configHome.
 */
#include "platform/xdg/XdgFolders.h"

#include <cstdlib>

namespace platform::xdg {

namespace {

/// The variable's value when it names an absolute path; the rules say a
/// relative one is invalid and must be ignored.
bool absoluteVariable(const char* name, std::string& value) {
    const char* text = std::getenv(name);
    // A null or relative value is rejected, and so is an empty one, whose first character is the
    // terminator.
    if (text == nullptr || text[0] != '/') {
        return false;
    }
    value = text;
    return true;
}

std::string homeFolder() {
    const char* home = std::getenv("HOME");
    // An unset HOME gives an empty string, so the fallbacks become root paths such as "/.config".
    return home != nullptr ? std::string(home) : std::string();
}

}  // namespace

std::string XdgFolders::configHome() {
    std::string folder;
    return absoluteVariable("XDG_CONFIG_HOME", folder) ? folder : homeFolder() + "/.config";
}

std::string XdgFolders::dataHome() {
    std::string folder;
    return absoluteVariable("XDG_DATA_HOME", folder) ? folder : homeFolder() + "/.local/share";
}

std::vector<std::string> XdgFolders::dataDirs() {
    const char* text = std::getenv("XDG_DATA_DIRS");
    if (text == nullptr || text[0] == '\0') {
        return {"/usr/local/share", "/usr/share"};
    }
    // A non-empty variable with no absolute entry, such as "rel", gives an empty list, not the
    // defaults.
    std::vector<std::string> folders;
    const std::string list = text;
    std::size_t start = 0;
    // The <= lets an empty last entry be visited: "/a::/b" yields /a and then /b, the empty middle
    // entry being dropped by the absolute check.
    while (start <= list.size()) {
        std::size_t end = list.find(':', start);
        if (end == std::string::npos) {
            end = list.size();
        }
        const std::string folder = list.substr(start, end - start);
        if (!folder.empty() && folder[0] == '/') {
            folders.push_back(folder);
        }
        start = end + 1;
    }
    return folders;
}

std::vector<std::string> XdgFolders::applicationFolders() {
    std::vector<std::string> folders{dataHome() + "/applications"};
    for (const std::string& folder : dataDirs()) {
        folders.push_back(folder + "/applications");
    }
    return folders;
}

std::string XdgFolders::autostartFolder() { return configHome() + "/autostart"; }

}  // namespace platform::xdg

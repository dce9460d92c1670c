/*
 * Finds the display name of the installed desktop entry that launches a given executable. It walks
 * every app info GLib lists, skips the ones that are not desktop entries, and scores each by its
 * Exec executable and its TryExec key. It keeps the first entry with the best score. The list and
 * each TryExec string are freed by unique_ptr deleters.
 */
#include "DesktopEntries.h"

#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>

#include <algorithm>
#include <memory>

#include "util/parser/ArgumentParserHelpers.h"

namespace tools {

namespace {

struct AppInfoListDeleter {
    void operator()(GList* list) const { g_list_free_full(list, g_object_unref); }
};

struct GFreeDeleter {
    void operator()(char* text) const { g_free(text); }
};

/// How well an entry's command names the executable, better ones higher.
constexpr int NO_MATCH = 0;
constexpr int SAME_FILE_NAME = 1;
constexpr int SAME_PATH = 2;

// For example, a command equal to `path` scores SAME_PATH (2). A different command whose
// getFileName equals `fileName` scores SAME_FILE_NAME (1). A null or empty command scores
// NO_MATCH.
int matchOf(const char* command, const std::string& path, const std::string& fileName) {
    if (command == nullptr || *command == '\0') {
        return NO_MATCH;
    }
    if (path == command) {
        return SAME_PATH;
    }
    return util::parser::ArgumentParserHelpers::getFileName(command) == fileName ? SAME_FILE_NAME
                                                                                 : NO_MATCH;
}

}  // namespace

std::optional<std::string> desktopEntryName(const std::string& path) {
    const std::string fileName = util::parser::ArgumentParserHelpers::getFileName(path);
    const std::unique_ptr<GList, AppInfoListDeleter> entries(g_app_info_get_all());
    std::optional<std::string> best;
    int bestMatch = NO_MATCH;
    for (GList* item = entries.get(); item != nullptr; item = item->next) {
        if (!G_IS_DESKTOP_APP_INFO(item->data)) {
            continue;
        }
        auto* entry = G_DESKTOP_APP_INFO(item->data);
        const std::unique_ptr<char, GFreeDeleter> tryExec(
            g_desktop_app_info_get_string(entry, "TryExec"));
        // The better of the Exec and TryExec scores counts for the entry.
        const int match =
            std::max(matchOf(g_app_info_get_executable(G_APP_INFO(entry)), path, fileName),
                     matchOf(tryExec.get(), path, fileName));
        const char* name = g_app_info_get_name(G_APP_INFO(entry));
        // The strict comparison keeps the earliest of several equally good entries, and an entry
        // with no name never wins.
        if (match > bestMatch && name != nullptr) {
            bestMatch = match;
            best = name;
        }
    }
    return best;
}

}  // namespace tools

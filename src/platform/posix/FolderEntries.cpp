/*
 * Lists a folder's entry names with opendir and readdir, leaving out the two dot entries and
 * sorting the rest.
 */
#include "platform/posix/FolderEntries.h"

#include <dirent.h>

#include <algorithm>
#include <memory>

namespace platform::posix {

namespace {

// Lets unique_ptr close the directory stream on every return path.
struct FolderCloser {
    void operator()(DIR* folder) const { ::closedir(folder); }
};

}  // namespace

bool listFolder(const std::string& folder, std::vector<std::string>& names) {
    // Cleared first, so a folder that cannot be opened leaves `names` empty rather than stale.
    names.clear();
    const std::unique_ptr<DIR, FolderCloser> entries(::opendir(folder.c_str()));
    if (!entries) {
        return false;
    }
    while (const dirent* entry = ::readdir(entries.get())) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") {
            names.push_back(name);
        }
    }
    std::sort(names.begin(), names.end());
    return true;
}

}  // namespace platform::posix

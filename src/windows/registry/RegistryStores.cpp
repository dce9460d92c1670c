#include "windows/registry/RegistryStores.h"

#include <glib.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cerrno>

#include "platform/xdg/XdgFolders.h"
#include "windows/registry/AutostartRegistryStore.h"
#include "windows/registry/FolderRegistryStore.h"
#include "windows/registry/RootKeyName.h"

namespace windows::registry {

namespace {

/// Where our registry lives inside the user's configuration folder.
constexpr const char* REGISTRY_FOLDER = "/zorbel-spam/registry/";
constexpr int KEY_FOLDER_MODE = 0700;
constexpr char KEY_PATH_SEPARATOR = '\\';

/// Key names compare without regard to ASCII letter case.
bool equalIgnoringCase(const std::string& left, const std::string& right) {
    return left.size() == right.size() &&
           std::equal(left.begin(), left.end(), right.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

bool isRunKey(RootKey root, const std::string& subKey) {
    return (root == HKEY_LOCAL_MACHINE || root == HKEY_CURRENT_USER) &&
           equalIgnoringCase(subKey, RUN_KEY_PATH);
}

/// The key's folder, or false when a part of the path cannot be a folder name.
bool keyFolder(RootKey root, const std::string& subKey, std::string& folder) {
    folder = platform::xdg::XdgFolders::configHome() + REGISTRY_FOLDER + rootKeyName(root);
    if (subKey.empty()) {
        return true;
    }
    std::size_t start = 0;
    while (start <= subKey.size()) {
        std::size_t end = subKey.find(KEY_PATH_SEPARATOR, start);
        if (end == std::string::npos) {
            end = subKey.size();
        }
        const std::string part = subKey.substr(start, end - start);
        if (!isPlainFileName(part)) {
            return false;
        }
        folder += std::string("/") + FolderRegistryStore::SUB_KEYS_FOLDER_NAME + "/" + part;
        start = end + 1;
    }
    return true;
}

}  // namespace

bool isPlainFileName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

std::unique_ptr<RegistryStore> openRegistryStore(RootKey root, const std::string& subKey,
                                                 std::uint32_t securityAccess, bool create,
                                                 StoreResult& result) {
    result = StoreResult::success();
    if (isRunKey(root, subKey)) {
        // The session always has an autostart folder, if only an empty one
        // that is made at the first write.
        return std::make_unique<AutostartRegistryStore>(
            platform::xdg::XdgFolders::autostartFolder(), securityAccess);
    }
    std::string folder;
    if (!keyFolder(root, subKey, folder)) {
        result = StoreResult::fromErrno(EINVAL);
        return nullptr;
    }
    if (create) {
        if (g_mkdir_with_parents(folder.c_str(), KEY_FOLDER_MODE) != 0) {
            result = StoreResult::fromErrno(errno);
            return nullptr;
        }
    } else if (!subKey.empty()) {
        // A root is always there; a key is there once its folder is.
        struct stat status {};
        if (::stat(folder.c_str(), &status) != 0) {
            result = StoreResult::fromErrno(errno);
            return nullptr;
        }
        if (!S_ISDIR(status.st_mode)) {
            result = StoreResult::fromErrno(ENOTDIR);
            return nullptr;
        }
    }
    return std::make_unique<FolderRegistryStore>(folder, securityAccess);
}

}  // namespace windows::registry

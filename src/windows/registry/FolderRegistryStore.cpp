/*
 * Keeps a registry key as a folder, with every value in one record file and sub-keys as
 * directories under "keys". Each write or removal loads all records, changes the list in memory
 * and rewrites the whole file through saveValues, so a replaced value keeps its place and a new
 * one goes last. A missing file or sub-key folder means an empty key, and a damaged file stops
 * writes with EBADMSG instead of being overwritten.
 */
#include "windows/registry/FolderRegistryStore.h"

#include <glib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "exceptions/Exception.h"
#include "io/file/FileHelper.h"
#include "platform/posix/FolderEntries.h"
#include "util/database/RawDatabaseReaderImpl.h"
#include "util/database/RawDatabaseWriterImpl.h"

namespace windows::registry {

namespace {

constexpr int KEY_FOLDER_MODE = 0700;

/// errno after a failed call, or EIO where a failure left none behind.
int lastError() { return errno != 0 ? errno : EIO; }

}  // namespace

FolderRegistryStore::FolderRegistryStore(std::string folder, std::uint32_t securityAccess)
    : RegistryStore(securityAccess), _folder(std::move(folder)) {}

StoreResult FolderRegistryStore::loadValues(std::vector<RegistryValue>& values) {
    values.clear();
    const std::string fileName = _folder + "/" + VALUES_FILE_NAME;
    // The readability check comes first so that a missing file (ENOENT) can mean "no values"
    // rather than a failure.
    if (::access(fileName.c_str(), R_OK) != 0) {
        // A key that never held a value has no file yet.
        return errno == ENOENT ? StoreResult::success() : StoreResult::fromErrno(errno);
    }
    util::database::RawDatabaseReaderImpl reader;
    try {
        // errno is cleared so that lastError gives EIO when loadFile throws without setting it.
        errno = 0;
        reader.setData(io::file::FileHelper::loadFile(fileName, 0));
    } catch (const exceptions::Exception&) {
        return StoreResult::fromErrno(lastError());
    }
    // A record is read as name, type and bytes. hasFailed is checked only after all three, so a
    // truncated record anywhere rejects the whole file.
    while (reader.hasMoreData()) {
        RegistryValue value;
        value.name = reader.readString();
        // The type is stored as a signed int and cast back, so type numbers survive the round trip
        // bit for bit.
        value.type = static_cast<std::uint32_t>(reader.readInt());
        value.data = reader.readBytes();
        if (reader.hasFailed()) {
            // A damaged file is reported, never half-read and then saved over.
            values.clear();
            return StoreResult::fromErrno(EBADMSG);
        }
        values.push_back(std::move(value));
    }
    return StoreResult::success();
}

StoreResult FolderRegistryStore::saveValues(const std::vector<RegistryValue>& values) {
    // The folder and its parents are created on demand, which is why a key only needs a folder
    // once it is written.
    if (g_mkdir_with_parents(_folder.c_str(), KEY_FOLDER_MODE) != 0 ||
        ::access(_folder.c_str(), W_OK) != 0) {
        return StoreResult::fromErrno(lastError());
    }
    util::database::RawDatabaseWriterImpl writer;
    // Records are written in vector order, and that order is the enumeration order the next load
    // returns.
    for (const RegistryValue& value : values) {
        writer.writeString(value.name);
        writer.writeInt(static_cast<std::int32_t>(value.type));
        writer.writeBytes(value.data);
    }
    try {
        errno = 0;
        io::file::FileHelper::saveFile(_folder + "/" + VALUES_FILE_NAME, writer.getData());
    } catch (const exceptions::Exception&) {
        return StoreResult::fromErrno(lastError());
    }
    return StoreResult::success();
}

StoreResult FolderRegistryStore::doWriteValue(const RegistryValue& value) {
    // The records keep names as zero-ended strings.
    if (value.name.find('\0') != std::string::npos) {
        return StoreResult::fromErrno(EINVAL);
    }
    std::vector<RegistryValue> values;
    // The file is loaded before the change, so a load failure, such as a damaged file, aborts the
    // write and leaves the file untouched.
    const StoreResult loaded = loadValues(values);
    if (!loaded.succeeded()) {
        return loaded;
    }
    const auto existing =
        std::find_if(values.begin(), values.end(),
                     [&](const RegistryValue& stored) { return stored.name == value.name; });
    // An existing value of the same name is replaced where it stands, keeping its enumeration
    // position.
    if (existing != values.end()) {
        *existing = value;
    } else {
        values.push_back(value);
    }
    return saveValues(values);
}

StoreResult FolderRegistryStore::doRemoveValue(const std::string& name) {
    std::vector<RegistryValue> values;
    const StoreResult loaded = loadValues(values);
    if (!loaded.succeeded()) {
        return loaded;
    }
    const auto existing =
        std::find_if(values.begin(), values.end(),
                     [&](const RegistryValue& stored) { return stored.name == name; });
    // Removing a value that is not there is reported as ENOENT and leaves the file as it was.
    if (existing == values.end()) {
        return StoreResult::fromErrno(ENOENT);
    }
    values.erase(existing);
    return saveValues(values);
}

StoreResult FolderRegistryStore::loadSubKeyNames(std::vector<std::string>& names) {
    names.clear();
    const std::string subKeys = _folder + "/" + SUB_KEYS_FOLDER_NAME;
    std::vector<std::string> entries;
    // A key with no "keys" folder has no sub-keys, so ENOENT counts as success.
    if (!platform::posix::listFolder(subKeys, entries)) {
        return errno == ENOENT ? StoreResult::success() : StoreResult::fromErrno(errno);
    }
    for (const std::string& name : entries) {
        struct stat status {};
        // stat follows links, so a link to a folder counts as a sub-key. Plain files and broken
        // entries are left out.
        if (::stat((subKeys + "/" + name).c_str(), &status) == 0 && S_ISDIR(status.st_mode)) {
            names.push_back(name);
        }
    }
    return StoreResult::success();
}

}  // namespace windows::registry

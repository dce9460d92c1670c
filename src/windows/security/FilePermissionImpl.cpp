/*
 * Maps access masks onto POSIX permission bits. Each identity picks a read bit set and a write bit
 * set. getAccessMask tests them in the mode read by stat, and grantAccess adds the missing ones
 * with chmod, keeping every other bit. A failed stat or chmod throws FilePermissionException with
 * the file name and the system text for errno.
 */
#include "windows/security/FilePermissionImpl.h"

#include <sys/stat.h>

#include <cerrno>

#include "platform/errorresources/SystemErrors.h"
#include "windows/security/AccessMask.h"
#include "windows/security/FilePermissionException.h"

namespace windows::security {

namespace {

struct PermissionBits {
    mode_t read;
    mode_t write;
};

// Everyone combines all three classes, so it counts as reading only when owner, group and others
// all read.
PermissionBits bitsOf(SecurityId identity) {
    switch (identity) {
        case SecurityId::owner:
            return {S_IRUSR, S_IWUSR};
        case SecurityId::group:
            return {S_IRGRP, S_IWGRP};
        case SecurityId::others:
            return {S_IROTH, S_IWOTH};
        case SecurityId::everyone:
            break;
    }
    return {S_IRUSR | S_IRGRP | S_IROTH, S_IWUSR | S_IWGRP | S_IWOTH};
}

[[noreturn]] void throwPermissionFailure(const char* headline, const std::string& fileName,
                                         int error) {
    throw FilePermissionException(headline + fileName + "\n" +
                                  platform::errorresources::SystemErrors::map(error));
}

mode_t fileMode(const std::string& fileName) {
    struct stat status {};
    if (::stat(fileName.c_str(), &status) != 0) {
        throwPermissionFailure("Could not get file security for the file ", fileName, errno);
    }
    return status.st_mode;
}

}  // namespace

std::uint32_t FilePermissionImpl::getAccessMask(const std::string& fileName, SecurityId identity) {
    const mode_t mode = fileMode(fileName);
    const PermissionBits bits = bitsOf(identity);
    // Every bit of the set is required. For everyone, mode 0644 reads but does not write, which
    // gives GENERIC_READ.
    const bool reads = (mode & bits.read) == bits.read;
    const bool writes = (mode & bits.write) == bits.write;
    if (reads && writes) {
        return FULL_ACCESS;
    }
    return (reads ? GENERIC_READ : 0) | (writes ? GENERIC_WRITE : 0);
}

void FilePermissionImpl::grantAccess(const std::string& fileName, SecurityId identity,
                                     std::uint32_t accessMask) {
    const mode_t mode = fileMode(fileName);
    const PermissionBits bits = bitsOf(identity);
    mode_t added = 0;
    // GENERIC_ALL counts as both rights. Other bits of the mask, such as STANDARD_RIGHTS_ALL, add
    // nothing.
    if (accessMask & (GENERIC_ALL | GENERIC_READ)) {
        added |= bits.read;
    }
    if (accessMask & (GENERIC_ALL | GENERIC_WRITE)) {
        added |= bits.write;
    }
    // When every bit to add is already set, no chmod is tried.
    if ((mode & added) == added) {
        return;
    }
    // Example: mode 0600 granted GENERIC_READ for everyone becomes 0644. ALLPERMS keeps the
    // file-type bits of st_mode out of the chmod argument.
    if (::chmod(fileName.c_str(), (mode | added) & ALLPERMS) != 0) {
        throwPermissionFailure("Could not set the SD to the file ", fileName, errno);
    }
}

}  // namespace windows::security

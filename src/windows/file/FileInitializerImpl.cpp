#include "windows/file/FileInitializerImpl.h"

#include <sys/stat.h>

#include <cerrno>

#include "exceptions/Assertion.h"
#include "exceptions/Exception.h"
#include "windows/file/FileInitializerException.h"
#include "windows/security/AccessMask.h"
#include "windows/security/FilePermissionException.h"

namespace windows::file {

namespace {

/// True unless the name leads nowhere. The checker answers whether the file
/// can be read; a file that exists but cannot be read must not be replaced
/// by an empty one, it is the user's data.
bool isMissing(const std::string& fileName) {
    struct stat status {};
    return ::lstat(fileName.c_str(), &status) != 0 && errno == ENOENT;
}

}  // namespace

void FileInitializerImpl::initializeFile(const std::string& fileName) {
    using windows::security::FULL_ACCESS;
    using windows::security::SecurityId;
    try {
        if (!_checker.exists(fileName) && isMissing(fileName)) {
            _saver.save(fileName, "", {});
        }
        if (_permission.getAccessMask(fileName, SecurityId::everyone) != FULL_ACCESS) {
            _permission.grantAccess(fileName, SecurityId::everyone, FULL_ACCESS);
        }
    } catch (const windows::security::FilePermissionException& error) {
        throw FileInitializerException(
            "The file " + fileName +
            " could not be set with the proper access rights. A reason could be that you don't "
            "have "
            "access rights, make sure you are logged in as administrator.\n\n" +
            error.getMessage());
    } catch (const exceptions::Exception& error) {
        throw FileInitializerException("The file " + fileName + " could not be created.\n\n" +
                                       error.getMessage());
    } catch (...) {
        exceptions::assertionFailed("false", __FILE__, __LINE__);
    }
}

}  // namespace windows::file

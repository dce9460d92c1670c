#include "MessageFiles.h"

#include <cstdio>
#include <new>
#include <stdexcept>

#include "FailureText.h"
#include "exceptions/Exception.h"
#include "io/file/FileHelper.h"
#include "windows/file/ProcessPaths.h"

namespace tools {

bool withMessageFile(const std::string& path,
                     const std::function<void(const std::string& bytes)>& handle) {
    // A message too large for memory fails like an unreadable one, so the
    // files after it are still judged.
    try {
        handle(io::file::FileHelper::loadFile(path, 0));
        return true;
    } catch (const exceptions::Exception&) {
        reportUnreadable(path, describeCurrentFailure(path));
    } catch (const std::bad_alloc&) {
        reportUnreadable(path, describeCurrentFailure(path));
    } catch (const std::length_error&) {
        reportUnreadable(path, describeCurrentFailure(path));
    }
    return false;
}

void reportUnreadable(const std::string& path, const std::string& reason) {
    std::fprintf(stderr, "zorbel-spam: %s: %s\n", path.c_str(), reason.c_str());
}

std::vector<std::string> tokensOf(Engine& engine, const std::string& bytes, bool raw) {
    return raw ? engine.tokenizer.tokenize(bytes) : engine.path().tokenizeMessage(bytes);
}

std::string programFolder(const std::string* dir) {
    if (dir != nullptr) {
        return *dir;
    }
    const std::string executable = windows::file::getModuleFileName();
    return executable.substr(0, executable.rfind('/'));
}

}  // namespace tools

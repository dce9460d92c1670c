#include "MessageFiles.h"

#include <cstdio>

#include "exceptions/Exception.h"
#include "io/file/CouldNotLoadFileException.h"
#include "io/file/FileHelper.h"
#include "windows/file/ProcessPaths.h"

namespace tools {

namespace {

/// The headline and the system's reason of a multi-line file error message.
std::string oneLine(const std::string& message) {
    std::string line = message.substr(0, message.find('\n'));
    static const std::string systemLabel = "System error message: ";
    const std::size_t reason = message.find(systemLabel);
    if (reason != std::string::npos) {
        const std::size_t from = reason + systemLabel.size();
        std::string text = message.substr(from, message.find_first_of("\r\n", from) - from);
        line += " (" + text + ")";
    }
    return line;
}

}  // namespace

bool withMessageFile(const std::string& path,
                     const std::function<void(const std::string& bytes)>& handle) {
    std::string bytes;
    try {
        bytes = io::file::FileHelper::loadFile(path, 0);
    } catch (const io::file::CouldNotLoadFileException& exception) {
        reportUnreadable(path, oneLine(exception.getMessage()));
        return false;
    }
    try {
        handle(bytes);
        return true;
    } catch (const exceptions::Exception& exception) {
        reportUnreadable(path, exception.getMessage());
        return false;
    }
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

#include "MessageFiles.h"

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

bool readMessageFile(const std::string& path, std::string& bytes, std::string& error) {
    try {
        bytes = io::file::FileHelper::loadFile(path, 0);
        return true;
    } catch (const io::file::CouldNotLoadFileException& exception) {
        error = oneLine(exception.getMessage());
        return false;
    }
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

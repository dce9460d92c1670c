/*
 * Loads message files, turns their per-message failures into one-line reasons, reports them on
 * standard error, tokenises message bytes and finds the program folder. handleMessageFile wraps
 * the file load and its handler in failureOf, and withMessageFile adds the report, so a failing
 * file ends only its own step.
 */
#include "MessageFiles.h"

#include <cstdio>
#include <new>
#include <stdexcept>

#include "FailureText.h"
#include "exceptions/Exception.h"
#include "io/file/FileHelper.h"
#include "windows/file/ProcessPaths.h"

namespace tools {

std::optional<std::string> failureOf(const std::string& path, const std::function<void()>& step) {
    // A message too large for memory fails like an unreadable one, so the
    // files after it are still judged.
    try {
        step();
        return std::nullopt;
    } catch (const exceptions::Exception&) {
        return describeCurrentFailure(path);
    } catch (const std::bad_alloc&) {
        return describeCurrentFailure(path);
    } catch (const std::length_error&) {
        return describeCurrentFailure(path);
    }
}

std::optional<std::string> handleMessageFile(
    const std::string& path, const std::function<void(const std::string& bytes)>& handle) {
    // A failure of the load and one thrown by handle both end up in failureOf under the same path.
    return failureOf(path, [&] { handle(io::file::FileHelper::loadFile(path, 0)); });
}

bool withMessageFile(const std::string& path,
                     const std::function<void(const std::string& bytes)>& handle) {
    const std::optional<std::string> failure = handleMessageFile(path, handle);
    if (failure) {
        reportUnreadable(path, *failure);
    }
    return !failure;
}

void reportUnreadable(const std::string& path, const std::string& reason) {
    std::fprintf(stderr, "zorbel-spam: %s: %s\n", path.c_str(), reason.c_str());
}

std::vector<std::string> tokensOf(const Engine& engine, const std::string& bytes, bool raw) {
    return raw ? engine.tokenizer.tokenize(bytes) : engine.path().tokenizeMessage(bytes);
}

std::string programFolder(const std::string* dir) {
    if (dir != nullptr) {
        return *dir;
    }
    const std::string executable = windows::file::getModuleFileName();
    // Everything before the last slash, so /opt/z/zorbel-spam gives /opt/z; with no slash rfind
    // gives npos and the whole path is returned.
    return executable.substr(0, executable.rfind('/'));
}

}  // namespace tools

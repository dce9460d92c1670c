/*
 * Creates a uniquely named folder with mkdtemp and can make it the working directory; destruction
 * restores the old directory and deletes the whole tree, ignoring every error.
 */
#include "support/TemporaryDirectory.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace tests::support {

TemporaryDirectory::TemporaryDirectory(bool enter) {
    std::string pattern = (std::filesystem::temp_directory_path() / "zs-test-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, so pattern holds the real path afterwards.
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create a temporary folder");
    }
    _path = pattern;
    if (enter) {
        _previousDirectory = std::filesystem::current_path().string();
        std::filesystem::current_path(_path);
    }
}

TemporaryDirectory::~TemporaryDirectory() {
    std::error_code ignored;
    // An empty saved path means the constructor never entered the folder.
    if (!_previousDirectory.empty()) {
        std::filesystem::current_path(_previousDirectory, ignored);
    }
    // Gives the owner full rights on the folder first, so a test that removed them from it does
    // not stop remove_all.
    std::filesystem::permissions(_path, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(_path, ignored);
}

void TemporaryDirectory::write(const std::string& name, const std::string& content) const {
    std::ofstream(file(name), std::ios::binary | std::ios::trunc) << content;
}

std::string TemporaryDirectory::read(const std::string& name) const {
    std::ifstream input(file(name), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(input)), std::istreambuf_iterator<char>());
}

}  // namespace tests::support

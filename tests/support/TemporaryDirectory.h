#pragma once

#include <string>

namespace tests::support {

/// A fresh folder under the system's temporary folder, removed with all its
/// content when the object ends. Optionally the current directory while it
/// lives (for code that writes beside the current directory).
class TemporaryDirectory {
public:
    explicit TemporaryDirectory(bool enter = false);
    ~TemporaryDirectory();

    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    /// The folder's path, without a trailing "/".
    const std::string& path() const { return _path; }

    /// path() + "/" + name.
    std::string file(const std::string& name) const { return _path + "/" + name; }

    /// Writes `content` to file(name), replacing it.
    void write(const std::string& name, const std::string& content) const;

    /// The whole content of file(name); empty when it cannot be read.
    std::string read(const std::string& name) const;

private:
    std::string _path;
    std::string _previousDirectory;
};

}  // namespace tests::support

#pragma once

#include <string>

namespace io::file {

/// Replaces a file by writing a temporary file in the same folder, flushing it
/// to disk and renaming it over the old one, so readers see either the old or
/// the new content and never a truncated one.
class AtomicFileReplacer {
public:
    /// True when the file was replaced. False, with nothing changed, when this
    /// way is not open: the folder refuses new files, or the name is a
    /// symbolic link (renaming would replace the link, not its target).
    /// Throws CouldNotSaveFileException when writing, flushing or renaming
    /// fails; the old file is then untouched and no temporary file remains.
    static bool replace(const std::string& fileName, const std::string& data);
};

}  // namespace io::file

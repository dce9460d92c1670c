#pragma once

#include <string>

namespace io::file {

/// Replaces a file by writing a temporary file in the same folder, flushing it
/// to disk, renaming it over the old one and flushing the folder, so readers
/// see either the old or the new content and never a truncated one, also
/// after a power cut.
class AtomicFileReplacer {
public:
    /// Replaces the file with `data`, keeping its permissions. A name that is
    /// a symbolic link stays a link: the file it finally points to is
    /// replaced, in that file's folder. Temporary files that an ended process
    /// left beside the file are removed first.
    /// Throws CouldNotSaveFileException when the folder refuses new files
    /// (the file is never rewritten in place, where a failure half way would
    /// cut it off) or when writing, flushing or renaming fails; the old file
    /// is then untouched and no temporary file remains.
    static void replace(const std::string& fileName, const std::string& data);
};

}  // namespace io::file

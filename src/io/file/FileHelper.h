#pragma once

#include <cstdint>
#include <fstream>
#include <string>

namespace io::file {

/// Whole-file load and save of byte strings, with fixed size limits and one
/// detailed message for every failure. No character or line-end translation.
class FileHelper {
public:
    /// Largest file that can be loaded and largest data that can be saved.
    static constexpr std::uint64_t MAX_FILE_SIZE = 2147483647;

    /// The first `byteCount` bytes of the file, or all of it for 0.
    /// Throws CouldNotLoadFileException when the file cannot be opened or read,
    /// is smaller than `byteCount`, or is larger than MAX_FILE_SIZE.
    static std::string loadFile(const std::string& fileName, std::uint64_t byteCount);

    /// Replaces the file with `data` through AtomicFileReplacer: the new
    /// content is written to a temporary file beside the file (beside the file
    /// a symbolic link points to) and renamed over it, so a failed save leaves
    /// the previous file intact. A folder that refuses new files is a failure,
    /// never a reason to rewrite the file in place. Only when `extraMode` asks
    /// to append (std::ios::app) are the bytes added in place, keeping the
    /// old ones. Throws CouldNotSaveFileException on any failure.
    static void saveFile(const std::string& fileName, const std::string& data,
                         std::ios_base::openmode extraMode = {});

    /// True when the file can be opened for reading. Throws nothing.
    static bool fileExists(const std::string& fileName);

    /// Opens `stream` in binary mode, throwing on every later stream failure.
    /// Throws CouldNotLoadFileException when the file cannot be opened or is a folder.
    static void openForReading(std::ifstream& stream, const std::string& fileName);

    /// Opens `stream` in binary output mode plus `extraMode`, throwing on
    /// every later stream failure. Throws CouldNotSaveFileException.
    static void openForWriting(std::ofstream& stream, const std::string& fileName,
                               std::ios_base::openmode extraMode);

    /// Size in bytes of an open stream; its read position is kept.
    /// Throws CouldNotLoadFileException when the stream cannot seek.
    static std::int64_t getFileSize(std::ifstream& stream, const std::string& fileName);

    /// The detailed message: headline, file name, current directory, the
    /// system's text for errno as it is on entry, and `errorText`.
    static std::string describeFileError(const std::string& headline, const std::string& fileName,
                                         const std::string& errorText);
};

}  // namespace io::file

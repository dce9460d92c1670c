/*
 * Loads and saves whole files as byte strings and turns every failure into a
 * CouldNotLoadFileException or CouldNotSaveFileException whose message describeFileError builds.
 * loadFile works on a raw descriptor; fileExists goes through openForReading and stream
 * exceptions; saveFile either appends through openForWriting or hands the whole content to
 * AtomicFileReplacer. describeFileError reads errno on entry, so each failure path sets errno to
 * the real cause just before the message is built. Exceptions of unexpected types are reported
 * through assertionFailed and rethrown unchanged.
 */
#include "io/file/FileHelper.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "exceptions/Assertion.h"
#include "io/file/AtomicFileReplacer.h"
#include "io/file/CouldNotLoadFileException.h"
#include "io/file/CouldNotSaveFileException.h"
#include "platform/errorresources/SystemErrors.h"
#include "windows/file/CurrentDirectoryException.h"
#include "windows/file/CurrentDirectoryImpl.h"

namespace io::file {

namespace {

// Error text for failures found by size checks, where no stream or system call failed.
constexpr const char* NO_STREAM_ERROR = "None.";
constexpr const char* WRITE_FAILED = "An error occurred when trying to write the file.";

// Always throws; whatever errno holds at the call goes into the message through describeFileError.
void failLoad(const std::string& headline, const std::string& fileName,
              const std::string& errorText) {
    throw CouldNotLoadFileException(FileHelper::describeFileError(headline, fileName, errorText));
}

// A name that cannot be stat'ed counts as no folder, so the open that follows reports the real
// error.
bool isFolder(const std::string& fileName) {
    struct stat status {};
    return ::stat(fileName.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// Used only for std::ios::app saves. The stream throws on any failure, so a failed write, or the
// flush done by close, becomes a CouldNotSaveFileException.
void appendInPlace(const std::string& fileName, const std::string& data,
                   std::ios_base::openmode extraMode) {
    std::ofstream stream;
    FileHelper::openForWriting(stream, fileName, extraMode);
    try {
        stream.write(data.data(), static_cast<std::streamsize>(data.size()));
        stream.close();
    } catch (const std::ios_base::failure& failure) {
        throw CouldNotSaveFileException(
            FileHelper::describeFileError(WRITE_FAILED, fileName, failure.what()));
    }
}

}  // namespace

void FileHelper::openForReading(std::ifstream& stream, const std::string& fileName) {
    try {
        // eofbit is in the mask, so a later read past the end throws instead of returning short
        // data.
        stream.exceptions(std::ios::badbit | std::ios::failbit | std::ios::eofbit);
        // Resets state left from earlier use; with the mask set, a failed open below then throws
        // ios_base::failure.
        stream.clear();
        if (isFolder(fileName)) {
            // A folder opens like a file here but cannot be read; refuse it now.
            errno = EISDIR;
            throw std::ios_base::failure("the name is a folder, not a file");
        }
        stream.open(fileName, std::ios::in | std::ios::binary);
    } catch (const std::ios_base::failure& failure) {
        failLoad("An error occurred when trying to open the file for reading.", fileName,
                 failure.what());
    } catch (...) {
        // Any other exception type is unexpected here; it is reported as a failed check and
        // rethrown unchanged.
        exceptions::assertionFailed("false", __FILE__, __LINE__);
        throw;
    }
}

void FileHelper::openForWriting(std::ofstream& stream, const std::string& fileName,
                                std::ios_base::openmode extraMode) {
    try {
        stream.exceptions(std::ios::badbit | std::ios::failbit | std::ios::eofbit);
        stream.clear();
        // extraMode is added to out and binary; without app or in, opening truncates the file.
        stream.open(fileName, std::ios::out | std::ios::binary | extraMode);
    } catch (const std::ios_base::failure& failure) {
        throw CouldNotSaveFileException(
            describeFileError("An error occurred when trying to open the file for writing.",
                              fileName, failure.what()));
    } catch (...) {
        exceptions::assertionFailed("false", __FILE__, __LINE__);
        throw;
    }
}

std::int64_t FileHelper::getFileSize(std::ifstream& stream, const std::string& fileName) {
    try {
        // The position is saved and restored around the seek to the end, so the caller's read
        // position is kept.
        const std::streampos start = stream.tellg();
        stream.seekg(0, std::ios::end);
        const std::int64_t size = stream.tellg();
        stream.seekg(start);
        ZS_ASSERT(size >= 0, "sz >= 0");
        return size;
    } catch (const std::ios_base::failure& failure) {
        failLoad("An error occurred while trying to get the size of the file.", fileName,
                 failure.what());
    } catch (...) {
        exceptions::assertionFailed("false", __FILE__, __LINE__);
        throw;
    }
    // failLoad always throws, so this line only keeps every path returning a value.
    return 0;
}

std::string FileHelper::loadFile(const std::string& fileName, std::uint64_t byteCount) {
    // One descriptor, its size from fstat and one read in the common case:
    // messages are loaded by the thousand, and a stream costs several calls
    // more each.
    const int descriptor = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat status {};
    if (descriptor < 0 || ::fstat(descriptor, &status) != 0 || S_ISDIR(status.st_mode)) {
        // status stays zeroed unless fstat filled it, so only a folder is EISDIR.
        const int error = S_ISDIR(status.st_mode) ? EISDIR : errno;
        if (descriptor >= 0) {
            ::close(descriptor);
        }
        // errno is restored after close, which may change it, so the message shows the open or
        // fstat cause.
        errno = error;
        failLoad("An error occurred when trying to open the file for reading.", fileName,
                 std::strerror(error));
    }
    std::string content;
    try {
        // st_size is only trusted for regular files.
        std::uint64_t fileSize = static_cast<std::uint64_t>(status.st_size);
        if (!S_ISREG(status.st_mode)) {
            // A device or pipe tells its size, if at all, by seeking to its end.
            const off_t end = ::lseek(descriptor, 0, SEEK_END);
            // The read below starts at offset 0, so seeking back must succeed; a pipe cannot seek
            // and fails here.
            if (end < 0 || ::lseek(descriptor, 0, SEEK_SET) != 0) {
                failLoad("An error occurred while trying to get the size of the file.", fileName,
                         std::strerror(errno));
            }
            fileSize = static_cast<std::uint64_t>(end);
        }
        // byteCount 100 on a 40-byte file fails here; byteCount 0 never does.
        if (byteCount > fileSize) {
            failLoad("Tried to read a larger number of bytes from a file that it contained. Tried "
                     "to read : " +
                         std::to_string(byteCount) + " File size: " + std::to_string(fileSize),
                     fileName, NO_STREAM_ERROR);
        }
        // 0 means the whole file: byteCount 0 on a 40-byte file reads all 40 bytes.
        const std::uint64_t toRead = byteCount != 0 ? byteCount : fileSize;
        // MAX_FILE_SIZE is the largest 32-bit signed value, so a 3 GB file is refused before any
        // memory is allocated.
        if (toRead > MAX_FILE_SIZE) {
            failLoad("Could not load the file because the file size was too big. The file size "
                     "is " +
                         std::to_string(toRead) + ". The file cannot be bigger than " +
                         std::to_string(MAX_FILE_SIZE) + " bytes.",
                     fileName, NO_STREAM_ERROR);
        }
        // The string is sized first and filled in place, so no bytes are copied after reading.
        content.resize(toRead);
        std::size_t done = 0;
        while (done < toRead) {
            const ssize_t got = ::read(descriptor, content.data() + done, toRead - done);
            // A read interrupted by a signal is retried without counting.
            if (got < 0 && errno == EINTR) {
                continue;
            }
            if (got <= 0) {
                // A zero-byte read means the file ended before its size said; errno 0 keeps an
                // earlier, unrelated error text out of the message.
                const int error = got < 0 ? errno : 0;
                errno = error;
                failLoad("An error occurred while trying to load the file.", fileName,
                         got < 0 ? std::strerror(error) : "the file ended early");
            }
            done += static_cast<std::size_t>(got);
        }
    } catch (...) {
        ::close(descriptor);
        // Every failure inside the try throws, so the descriptor is closed before the exception
        // leaves.
        throw;
    }
    ::close(descriptor);
    return content;
}

void FileHelper::saveFile(const std::string& fileName, const std::string& data,
                          std::ios_base::openmode extraMode) {
    // The limit is checked before anything is opened, so oversized data never touches the file.
    if (data.size() > MAX_FILE_SIZE) {
        throw CouldNotSaveFileException(describeFileError(
            "Could not save the file because the data size was too big. The data size is " +
                std::to_string(data.size()) + ". The data cannot be bigger than " +
                std::to_string(MAX_FILE_SIZE) + " bytes.",
            fileName, NO_STREAM_ERROR));
    }
    try {
        // Appending keeps every old byte, so it goes in place; anything else
        // replaces the whole file, which is only ever done atomically.
        if ((extraMode & std::ios::app) != 0) {
            appendInPlace(fileName, data, extraMode);
        } else {
            AtomicFileReplacer::replace(fileName, data);
        }
    } catch (const io::IOException&) {
        // IOExceptions already carry the detailed message and pass through unchanged.
        throw;
    } catch (...) {
        exceptions::assertionFailed("false", __FILE__, __LINE__);
        throw;
    }
}

// Any open failure, a missing file or a folder alike, gives false.
bool FileHelper::fileExists(const std::string& fileName) {
    try {
        std::ifstream stream;
        openForReading(stream, fileName);
        return true;
    } catch (const CouldNotLoadFileException&) {
        return false;
    }
}

std::string FileHelper::describeFileError(const std::string& headline, const std::string& fileName,
                                          const std::string& errorText) {
    // errno is read first, before getCurrentDirectory can change it.
    const std::string systemText = platform::errorresources::SystemErrors::map(errno);
    std::string directory;
    try {
        // A failure here only replaces the directory line; the headline and cause still reach the
        // message.
        directory = windows::file::CurrentDirectoryImpl().getCurrentDirectory();
    } catch (const windows::file::CurrentDirectoryException& exception) {
        directory = "Couldn't get the current directory. Exception: " + exception.getMessage();
    }
    // Example: headline "X" and file "a.txt" give "X", then "Filename: 'a.txt'", the directory
    // line, the system text and the C++ exception line, each on its own line.
    return headline + "\nFilename: '" + fileName + "'" +
           "\nCurrent Working Directory: " + directory + "\n" + systemText +
           "\nC++ exception: " + errorText;
}

}  // namespace io::file

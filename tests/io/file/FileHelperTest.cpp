/*
 * Checks FileHelper's loading and saving against real files in temporary folders. A load returns
 * exact bytes, and a failure carries a message that names the file, the working directory and the
 * system's reason. A save puts a new file in place of the target, follows symbolic links, keeps
 * permissions and removes leftovers of ended processes. The helpers turn a thrown exception into
 * its message, list a folder, read inode numbers, make a folder refuse new files and give the id
 * of a finished process. Inode changes and folder listings tell a replacement from a rewrite in
 * place.
 */
#include "io/file/FileHelper.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <vector>

#include "platform/posix/FolderEntries.h"

#include "io/file/CouldNotLoadFileException.h"
#include "io/file/CouldNotSaveFileException.h"
#include "support/TemporaryDirectory.h"

namespace {

using io::file::CouldNotLoadFileException;
using io::file::CouldNotSaveFileException;
using io::file::FileHelper;
using tests::support::TemporaryDirectory;

// Returns "no failure" when nothing is thrown, so a missing exception shows up as a mismatched
// expectation. Exceptions of any other type still leave the test.
std::string loadFailure(const std::string& fileName, std::uint64_t count) {
    try {
        FileHelper::loadFile(fileName, count);
    } catch (const CouldNotLoadFileException& exception) {
        return exception.getMessage();
    }
    return "no failure";
}

std::string saveFailure(const std::string& fileName, const std::string& data) {
    try {
        FileHelper::saveFile(fileName, data);
    } catch (const CouldNotSaveFileException& exception) {
        return exception.getMessage();
    }
    return "no failure";
}

// The expectations at the end of the leftover test hold only if this gives the names sorted and
// without "." or "..".
std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    platform::posix::listFolder(folder, names);
    return names;
}

// Gives 0 when stat fails. For a target that does not exist yet, "before" is 0, and any real inode
// after the save differs from it.
ino_t inodeOf(const std::string& fileName) {
    struct stat status {};
    return ::stat(fileName.c_str(), &status) == 0 ? status.st_ino : 0;
}

/// Makes a folder refuse new files while existing ones stay writable: its
/// write permission is taken away, and where that does not bind (root) it
/// is made immutable. active() is false where neither can be done here.
class FolderThatRefusesNewFiles {
public:
    // Write permission is taken away first. The immutable flag is tried only if a probe file can
    // still be created, as happens for root.
    explicit FolderThatRefusesNewFiles(std::string folder) : _folder(std::move(folder)) {
        ::chmod(_folder.c_str(), 0555);
        if (!refuses()) {
            setImmutable(true);
        }
    }
    // The immutable flag is cleared before chmod, because an immutable folder refuses a mode
    // change.
    ~FolderThatRefusesNewFiles() {
        setImmutable(false);
        ::chmod(_folder.c_str(), 0755);
    }
    FolderThatRefusesNewFiles(const FolderThatRefusesNewFiles&) = delete;
    FolderThatRefusesNewFiles& operator=(const FolderThatRefusesNewFiles&) = delete;

    // Probes again on every call, so it reports what the folder does now.
    bool active() const { return refuses(); }

private:
    // O_EXCL makes the probe a newly created file. Any failure to create it counts as refusing,
    // and a created probe is removed so the folder is unchanged.
    bool refuses() const {
        const std::string probe = _folder + "/probe";
        const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        if (fd < 0) {
            return true;
        }
        ::close(fd);
        ::unlink(probe.c_str());
        return false;
    }

    // The current flags are read first so that only the immutable bit changes. If open or either
    // ioctl fails, the folder is left as it is and active() then reports false.
    void setImmutable(bool immutable) const {
        const int fd = ::open(_folder.c_str(), O_RDONLY | O_DIRECTORY);
        if (fd < 0) {
            return;
        }
        int flags = 0;
        if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags = immutable ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
            ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
        }
        ::close(fd);
    }

    std::string _folder;
};

/// The id of a process that has ended.
pid_t endedProcess() {
    // The child exits at once and waitpid reaps it, so the returned id belongs to no living
    // process of this test.
    const pid_t child = ::fork();
    if (child == 0) {
        ::_exit(0);
    }
    ::waitpid(child, nullptr, 0);
    return child;
}

// The content holds NUL, 0xff and CR LF, which shows there is no text-mode conversion and no stop
// at NUL. A count of 0 loads the whole file, and 3 loads the first three bytes.
TEST(FileHelperTest, LoadsAllOrTheFirstBytesOfAFileByteForByte) {
    TemporaryDirectory folder;
    // The length argument is needed because the literal has an embedded NUL.
    const std::string content("a\0b\xff\r\nz", 7);
    FileHelper::saveFile(folder.file("data"), content);
    folder.write("empty", "");

    EXPECT_EQ(FileHelper::loadFile(folder.file("data"), 0), content);
    EXPECT_EQ(FileHelper::loadFile(folder.file("data"), 3), std::string("a\0b", 3));
    EXPECT_EQ(FileHelper::loadFile(folder.file("empty"), 0), "");
}

TEST(FileHelperTest, LoadFailuresNameHeadlineFileFolderAndReason) {
    // The expected message names folder.path() as the working directory, so the relative names
    // below are resolved in the test folder.
    TemporaryDirectory folder(true);
    folder.write("empty", "");

    const std::string tooMany = loadFailure("empty", 1);
    // rfind at position 0 returning 0 means the message starts with the given text.
    EXPECT_EQ(tooMany.rfind("Tried to read a larger number of bytes from a file that it "
                            "contained. Tried to read : 1 File size: 0\nFilename: 'empty'\n"
                            "Current Working Directory: " +
                                folder.path() + "/\n",
                            0),
              0u)
        << tooMany;
    EXPECT_NE(tooMany.find("\nC++ exception: None."), std::string::npos);

    const std::string missing = loadFailure("missing.dat", 0);
    EXPECT_EQ(missing.rfind("An error occurred when trying to open the file for reading.\n"
                            "Filename: 'missing.dat'",
                            0),
              0u);
    EXPECT_NE(missing.find("System error message: "), std::string::npos);

    // A folder given as the file fails at the open step.
    const std::string folderName = loadFailure(folder.path(), 0);
    EXPECT_EQ(folderName.rfind("An error occurred when trying to open the file for reading.", 0),
              0u)
        << "a folder is not a file to load";
}

TEST(FileHelperTest, FileExistsTellsReadableFilesWithoutThrowing) {
    TemporaryDirectory folder;
    folder.write("there", "x");
    EXPECT_TRUE(FileHelper::fileExists(folder.file("there")));
    EXPECT_FALSE(FileHelper::fileExists(folder.file("missing")));
}

// The new content is shorter than the old, so a stale tail would show. Mode 0640 must survive, and
// the folder must hold only the saved file.
TEST(FileHelperTest, SaveReplacesTheFileKeepingItsPermissionsAndLeavesNoTemporaryFile) {
    TemporaryDirectory folder;
    const std::string name = folder.file("store.dat");
    folder.write("store.dat", "old content that is longer");
    ::chmod(name.c_str(), 0640);

    FileHelper::saveFile(name, "new");

    EXPECT_EQ(folder.read("store.dat"), "new");
    struct stat status {};
    ASSERT_EQ(::stat(name.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()),
                            std::filesystem::directory_iterator()),
              1);
}

TEST(FileHelperTest, SaveThroughALinkWritesTheLinkedFile) {
    TemporaryDirectory folder;
    folder.write("target", "old");
    std::filesystem::create_symlink(folder.file("target"), folder.file("link"));

    FileHelper::saveFile(folder.file("link"), "new");

    EXPECT_TRUE(std::filesystem::is_symlink(folder.file("link")));
    EXPECT_EQ(folder.read("target"), "new");
}

// An "@" at the start of a link text stands for the test folder's absolute path. Each row checks
// that the links stay links, the final file has a new inode and its old mode, and its folder holds
// one name.
TEST(FileHelperTest, SaveThroughLinksKeepsThemAndReplacesTheFinalFileAtomically) {
    struct Row {
        const char* name;
        std::vector<std::pair<std::string, std::string>> links;  // link, what it points to
        const char* target;                                      // relative to the test folder
        bool targetExists;
    };
    const Row rows[] = {
        {"relative link into another folder", {{"link", "data/store.dat"}}, "data/store.dat", true},
        {"absolute link", {{"link", "@/data/store.dat"}}, "data/store.dat", true},
        {"chain of links",
         {{"link", "middle"}, {"middle", "data/store.dat"}},
         "data/store.dat",
         true},
        {"link to a file not there yet", {{"link", "data/new.dat"}}, "data/new.dat", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TemporaryDirectory folder;
        std::filesystem::create_directory(folder.file("data"));
        if (row.targetExists) {
            folder.write(row.target, "old");
            ::chmod(folder.file(row.target).c_str(), 0604);
        }
        for (const auto& [link, pointedTo] : row.links) {
            std::filesystem::create_symlink(
                pointedTo.front() == '@' ? folder.path() + pointedTo.substr(1) : pointedTo,
                folder.file(link));
        }
        const ino_t before = inodeOf(folder.file(row.target));

        FileHelper::saveFile(folder.file("link"), "new");

        for (const auto& [link, pointedTo] : row.links) {
            EXPECT_TRUE(std::filesystem::is_symlink(folder.file(link))) << link;
        }
        EXPECT_EQ(folder.read(row.target), "new");
        EXPECT_NE(inodeOf(folder.file(row.target)), before) << "replaced, not rewritten in place";
        if (row.targetExists) {
            struct stat status {};
            ASSERT_EQ(::stat(folder.file(row.target).c_str(), &status), 0);
            EXPECT_EQ(status.st_mode & 07777, 0604u);
        }
        EXPECT_EQ(namesIn(folder.file("data")).size(), 1u) << "no temporary file is left";
    }
}

// The file is left writable in place, so the save fails only because no new file can be made next
// to it.
TEST(FileHelperTest, SaveInAFolderThatRefusesNewFilesFailsAndLeavesTheFileAsItWas) {
    TemporaryDirectory folder;
    const std::string name = folder.file("good.dat");
    folder.write("good.dat", "previous content");
    ::chmod(name.c_str(), 0666);
    // Made after the file is written, because the folder must still accept new files to set up the
    // test.
    FolderThatRefusesNewFiles refusing(folder.path());
    if (!refusing.active()) {
        GTEST_SKIP() << "this machine cannot make a folder refuse new files";
    }

    const std::string message = saveFailure(name, "new");

    EXPECT_EQ(message.rfind(
                  "An error occurred when trying to write the file.\nFilename: '" + name + "'", 0),
              0u)
        << message;
    EXPECT_NE(message.find("does not allow new files"), std::string::npos) << message;
    EXPECT_EQ(folder.read("good.dat"), "previous content");
}

// Temporary names have the form ".store.dat.tmp-<pid>-<n>". Those of an ended process, and of this
// process, are removed. A name for pid 1 is kept because that process is alive.
TEST(FileHelperTest, SaveRemovesTemporaryFilesOfEndedProcessesAndKeepsOthers) {
    TemporaryDirectory folder;
    folder.write("store.dat", "old");
    const std::string ended = std::to_string(endedProcess());
    const std::string own = std::to_string(::getpid());
    const std::vector<std::string> leftOver = {".store.dat.tmp-" + ended + "-0",
                                               ".store.dat.tmp-" + own + "-7"};
    const std::vector<std::string> kept = {
        ".store.dat.tmp-1-0",              // a living process may be saving right now
        ".other.dat.tmp-" + ended + "-0",  // another file's
        ".store.dat.tmp-" + ended,         // not a name this program makes
        "store.dat.tmp-" + ended + "-0",
    };
    for (const std::string& name : leftOver) {
        folder.write(name, "cut off");
    }
    for (const std::string& name : kept) {
        folder.write(name, "other");
    }

    FileHelper::saveFile(folder.file("store.dat"), "new");

    std::vector<std::string> expected = kept;
    expected.push_back("store.dat");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(namesIn(folder.path()), expected);
    EXPECT_EQ(folder.read("store.dat"), "new");
}

// std::ios::app extends the file in place. std::ios::ate, like other modes, writes a new file,
// which the inode change shows.
TEST(FileHelperTest, AppendingAddsInPlaceAndEveryOtherModeReplacesTheWholeFile) {
    TemporaryDirectory folder;
    folder.write("log", "old");
    FileHelper::saveFile(folder.file("log"), "+new", std::ios::app);
    EXPECT_EQ(folder.read("log"), "old+new");

    const ino_t before = inodeOf(folder.file("log"));
    FileHelper::saveFile(folder.file("log"), "whole", std::ios::ate);
    EXPECT_EQ(folder.read("log"), "whole");
    EXPECT_NE(inodeOf(folder.file("log")), before);
}

// Regression guard for issue 2: a save that fails half way must not leave a
// truncated file behind.
TEST(FileHelperTest, SaveThatFailsHalfWayLeavesThePreviousFileIntact) {
    TemporaryDirectory folder;
    const std::string name = folder.file("good.dat");
    const std::string previous(1000, 'p');
    folder.write("good.dat", previous);

    // Let the process write at most 4 KiB per file, so the save fails inside its write.
    rlimit original{};
    // The original limit is kept so it can be restored after the save.
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &original), 0);
    // With SIGXFSZ ignored, a write past the limit fails with an error instead of killing the test
    // process.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = original;
    // 4096 is far below the 100000 bytes saved, so the write stops partway through.
    limited.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    std::string message;
    try {
        FileHelper::saveFile(name, std::string(100000, 'n'));
    } catch (const CouldNotSaveFileException& exception) {
        message = exception.getMessage();
    }
    ::setrlimit(RLIMIT_FSIZE, &original);
    // Restored after the limit is restored, so the test leaves the process as it found it.
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(message.rfind(
                  "An error occurred when trying to write the file.\nFilename: '" + name + "'", 0),
              0u)
        << message;
    EXPECT_EQ(folder.read("good.dat"), previous);
    // The only entry left is good.dat.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()),
                            std::filesystem::directory_iterator()),
              1)
        << "the temporary file is removed";
}

TEST(FileHelperTest, SaveIntoAMissingFolderFailsWithTheFileName) {
    TemporaryDirectory folder;
    try {
        // FAIL() after the save makes a save that does not throw count as a failure.
        FileHelper::saveFile(folder.file("no/such/folder/x.dat"), "data");
        FAIL() << "the save succeeded";
    } catch (const CouldNotSaveFileException& exception) {
        EXPECT_NE(exception.getMessage().find("Filename: '" + folder.file("no/such/folder/x.dat")),
                  std::string::npos);
    }
}

}  // namespace

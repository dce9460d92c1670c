/*
 * Tests FileVersionImpl, which answers version queries for a program by finding the desktop entry
 * that starts it. SetUp lays out a sandbox with user and system application folders and program
 * files. Its entries cover a full Exec path, a quoted path with a blank, a bare name in a
 * sub-folder, TryExec, a hidden entry, a user entry shadowing a system entry of the same name, an
 * unparsable file and a folder cycle. The description comes from the matched entry's Name and the
 * product version from its Version. Construction throws FileVersionException when no entry
 * matches, and getValue throws for a value the matched entry lacks.
 */
#include "windows/file/FileVersionImpl.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/XdgSandbox.h"
#include "windows/file/FileVersionException.h"

namespace {

using windows::file::FileVersionImpl;

/// Desktop entries in the sandbox's user and system application folders, and
/// program files they name.
class FileVersionImplTest : public testing::Test {
protected:
    // The folders are made first, because writeEntry and write only create files.
    void SetUp() override {
        makeFolders({"data/applications", "data/applications/kde", "system-data/applications",
                     "opt", "opt/My Mail"});
        // Real program files exist so that full-path Exec values point at something; their content
        // is only a shell header.
        _sandbox.folder().write("opt/mailer", "#!/bin/sh\n");
        _sandbox.folder().write("opt/My Mail/mail", "#!/bin/sh\n");
        // The expected description is the plain Name, not the Name[de] line. The %u after the path
        // is a field code, not part of the program path.
        writeEntry("data/applications/mailer.desktop",
                   "Name=Mailer Deluxe\nName[de]=Postprogramm\nVersion=1.5\nExec=" +
                       _sandbox.folder().file("opt/mailer") + " %u\n");
        // The path holds a blank, so it is quoted in Exec and must be read up to the closing
        // quote, not the first blank.
        writeEntry("data/applications/spaced.desktop",
                   "Name=Spaced Mail\nExec=\"" + _sandbox.folder().file("opt/My Mail/mail") +
                       "\" --compose\n");
        // Exec gives only the bare name "kmail", so the row looks up /usr/bin/kmail and expects a
        // match by file name. The entry sits in a sub-folder to show that sub-folders are
        // searched.
        writeEntry("data/applications/kde/org.kde.kmail2.desktop",
                   "Name=KMail\nExec=kmail -caption %c\n");
        // Exec starts sh, so only TryExec ties this entry to claws-mail.
        writeEntry("data/applications/claws.desktop",
                   "Name=Claws Mail\nTryExec=claws-mail\nExec=sh -c claws\n");
        // Hidden=true takes this entry out of matching, so /usr/bin/oldmail must fall through to
        // the system entry.
        writeEntry("data/applications/gone.desktop",
                   "Name=Removed Mail\nHidden=true\nExec=oldmail\n");
        writeEntry("system-data/applications/oldmail.desktop", "Name=Old Mail\nExec=oldmail\n");
        // The same file name exists in the user and the system folder. The user's copy is expected
        // to win even though only the system copy has a Version.
        writeEntry("data/applications/thunderbird.desktop",
                   "Name=Thunderbird (mine)\nExec=thunderbird %u\n");
        writeEntry("system-data/applications/thunderbird.desktop",
                   "Name=Thunderbird Mail\nVersion=1.0\nExec=/usr/bin/thunderbird %u\n");
        // This entry cannot be parsed, and the search must go on past it. The symlink that follows
        // points kde/loop back at the applications folder, so a search through sub-folders must
        // still finish.
        writeEntry("system-data/applications/broken.desktop", "this is [not a key file\n");
        ::symlink(_sandbox.folder().file("data/applications").c_str(),
                  _sandbox.folder().file("data/applications/kde/loop").c_str());
    }

    // Each folder is made with mode 0700; the mkdir results are not checked.
    void makeFolders(std::initializer_list<const char*> folders) const {
        for (const char* folder : folders) {
            ::mkdir(_sandbox.folder().file(folder).c_str(), 0700);
        }
    }

    // Every entry gets the group header and Type=Application, so `keys` only supplies the rest.
    void writeEntry(const std::string& name, const std::string& keys) const {
        _sandbox.folder().write(name, "[Desktop Entry]\nType=Application\n" + keys);
    }

    tests::support::XdgSandbox _sandbox;
};

TEST_F(FileVersionImplTest, TheDescriptionIsTheNameOfTheEntryThatStartsTheProgram) {
    struct Row {
        const char* name;
        std::string file;
        const char* description;
    };
    const Row rows[] = {
        {"Exec with the full path", _sandbox.folder().file("opt/mailer"), "Mailer Deluxe"},
        {"quoted Exec path with a blank", _sandbox.folder().file("opt/My Mail/mail"),
         "Spaced Mail"},
        {"bare Exec name, in a sub-folder", "/usr/bin/kmail", "KMail"},
        {"TryExec", "/usr/bin/claws-mail", "Claws Mail"},
        {"a hidden entry does not count", "/usr/bin/oldmail", "Old Mail"},
        {"the user's entry comes first", "/usr/bin/thunderbird", "Thunderbird (mine)"},
    };
    // A fresh FileVersionImpl is built for each row, and SCOPED_TRACE names the row in any
    // failure.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FileVersionImpl version(row.file);
        EXPECT_EQ(version.getFileDescription(), row.description);
    }
    // The product version is the matched entry's Version key, 1.5 here.
    EXPECT_EQ(FileVersionImpl(_sandbox.folder().file("opt/mailer")).getProductVersion(), "1.5");
}

TEST_F(FileVersionImplTest, AProgramWithoutAnEntryOrAnEntryWithoutTheValueFails) {
    try {
        // No entry names this program, so the constructor itself throws. The message ends in the
        // system text and \r\n.
        FileVersionImpl version("/usr/bin/unknown-mailer");
        FAIL();
    } catch (const windows::file::FileVersionException& error) {
        EXPECT_EQ(error.getMessage(),
                  "An error occured when trying to get the file version size for the file "
                  "/usr/bin/unknown-mailer\n"
                  "Reason:System error message: No data available\r\n");
    }
    FileVersionImpl version("/usr/bin/kmail");
    // kmail's entry has a Name but no Version, and no key answers CompanyName, so both value names
    // throw. The message names the value and the file.
    for (const std::string valueName : {"ProductVersion", "CompanyName"}) {
        SCOPED_TRACE(valueName);
        try {
            version.getValue(valueName);
            FAIL();
        } catch (const windows::file::FileVersionException& error) {
            EXPECT_EQ(error.getMessage(),
                      "An error occured when trying to get the file version. Tried to get value " +
                          valueName +
                          " on file /usr/bin/kmail\nReason:System error message: No data "
                          "available\r\n");
        }
    }
}

}  // namespace

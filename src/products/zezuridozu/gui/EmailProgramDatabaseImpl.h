#pragma once

#include "io/file/FileChecker.h"
#include "io/file/FileLoader.h"
#include "io/file/FileSaver.h"
#include "products/zezuridozu/gui/EmailProgramDatabase.h"
#include "util/database/RawDatabaseReader.h"
#include "util/database/RawDatabaseWriter.h"

namespace products::zezuridozu::gui {

/// EmailProgramDatabase kept in a file of records, one per entry in list
/// order, with no header, count or trailer:
///
///   name         string (the bytes, then one 0 byte)
///   description  string
///
/// An empty file is an empty list. Neither field may hold a 0 byte.
class EmailProgramDatabaseImpl : public EmailProgramDatabase {
public:
    /// Loads `fileName` when the checker finds it; a missing file is an empty
    /// list and is not created. A file that ends inside a record asserts
    /// "endsWithWholeRecord(bytes)" and keeps what the record holds.
    /// Throws io::file::CouldNotLoadFileException for a file that exists but
    /// cannot be read. The five collaborators are shared and not owned.
    EmailProgramDatabaseImpl(std::string fileName, io::file::FileLoader& loader,
                             io::file::FileSaver& saver, io::file::FileChecker& checker,
                             util::database::RawDatabaseReader& reader,
                             util::database::RawDatabaseWriter& writer);

    EmailProgramDatabaseImpl(const EmailProgramDatabaseImpl&) = delete;
    EmailProgramDatabaseImpl& operator=(const EmailProgramDatabaseImpl&) = delete;

    const std::vector<EmailProgram>& getPrograms() const override;
    void add(const std::string& name, const std::string& description) override;
    EmailProgram find(const std::string& name) const override;
    void remove(const std::string& name) override;
    bool contains(const std::string& name) const override;
    void save() override;

private:
    void load();

    std::string _fileName;
    io::file::FileLoader& _loader;
    io::file::FileSaver& _saver;
    io::file::FileChecker& _checker;
    util::database::RawDatabaseReader& _reader;
    util::database::RawDatabaseWriter& _writer;
    std::vector<EmailProgram> _programs;
};

}  // namespace products::zezuridozu::gui

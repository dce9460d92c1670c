#pragma once

#include "io/file/FileLoader.h"
#include "io/file/FileSaver.h"
#include "util/database/RawDatabaseReader.h"
#include "util/database/RawDatabaseWriter.h"
#include "util/spam/SpamTokens.h"
#include "util/spam/TokenCountTable.h"

namespace util::spam {

/// A token store kept in memory and in a token database file:
///
///   offset 0  int     number of messages trained into the store
///   offset 4  records back to back up to the end of the file, each
///             string (token bytes, 0 byte) then int (its count)
///
/// Integers are little-endian and taken as unsigned. Records are written in
/// ascending byte-wise token order; no magic number, version or checksum.
/// An empty or missing file is an empty store.
///
/// A file whose loading reported damage (cut off, a repeated token) is never
/// simply saved over: the first save copies it to `fileName` + ".damaged-"
/// and the local date and time (2026-12-13-014500, then "-2", "-3", ... when
/// taken) and reports that name through the assertion report.
class SpamTokensImpl : public SpamTokens {
public:
    /// Loads the store from `fileName`. A file that cannot be loaded
    /// (io::file::CouldNotLoadFileException) gives an empty store; a damaged
    /// one reports the reader's assertions and keeps what could be read.
    /// The four collaborators are shared and not owned.
    SpamTokensImpl(std::string fileName, io::file::FileLoader& fileLoader,
                   io::file::FileSaver& fileSaver, database::RawDatabaseReader& reader,
                   database::RawDatabaseWriter& writer);

    SpamTokensImpl(const SpamTokensImpl&) = delete;
    SpamTokensImpl& operator=(const SpamTokensImpl&) = delete;

    void addMessage(const std::vector<std::string>& tokens, std::uint32_t messages) override;
    std::uint32_t getTokenCount(std::string_view token) const override;
    void getTokenCounts(const HashedTokens& tokens,
                        std::vector<std::uint32_t>& counts) const override;
    std::uint32_t getNumberOfMessages() const override;
    void save() override;
    std::uint32_t getNumberOfTokens() const override;
    void addToken(std::string_view token, std::uint32_t count) override;

    /// Bytes held by the token table, for the memory benchmark.
    std::size_t memoryUsage() const { return _spamMap.memoryUsage(); }

private:
    void load();
    /// Puts a token in the map with its count; a token already there is
    /// reported and takes the new count.
    void insertLoaded(std::string_view token, std::uint32_t count);
    /// Copies the damaged file to a free name beside it and reports where.
    /// Throws io::file::CouldNotSaveFileException when the copy fails.
    void keepDamagedFile();
    /// True when the file can be loaded and holds at least one byte.
    bool holdsData(const std::string& fileName) const;

    std::string _fileName;
    io::file::FileLoader& _fileLoader;
    io::file::FileSaver& _fileSaver;
    database::RawDatabaseReader& _reader;
    database::RawDatabaseWriter& _writer;
    TokenCountTable _spamMap;
    std::uint32_t _numberOfMessages = 0;
    /// The file on disk holds a damage that loading reported and that no
    /// kept copy holds yet.
    bool _damagedOnDisk = false;
};

}  // namespace util::spam

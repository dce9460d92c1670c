#pragma once

#include <memory>
#include <string>

#include "PresetTrainingPresenter.h"
#include "io/file/FileLoaderImpl.h"
#include "io/file/FileSaverImpl.h"
#include "products/zezuridozu/gui/ClassificationPathImpl.h"
#include "util/database/RawDatabaseReaderImpl.h"
#include "util/database/RawDatabaseWriterImpl.h"
#include "util/spam/BayersianSpamAnalyserImpl.h"
#include "util/spam/GrahamEvidenceFinderImpl.h"
#include "util/spam/MessageTokenizerImpl.h"
#include "util/spam/SpamConstants.h"
#include "util/spam/SpamTokenDatabasesImpl.h"
#include "util/spam/SpamTokensImpl.h"

namespace tools {

/// The classification engine wired as the program wires it: tokenizer, the
/// two token stores and their pair, evidence finder and analyser, and the
/// classification path with a scripted user at the training dialog. Built
/// either over a program folder's system/good.dat and system/spam.dat, or
/// with two empty stores that are never saved.
class Engine {
public:
    /// Loads the stores of `programFolder` (missing files are empty stores).
    explicit Engine(const std::string& programFolder);

    /// Two empty in-memory stores.
    Engine();

    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// Creates the system folder if needed and saves the good or spam store.
    void save(bool spam);

    util::spam::MessageTokenizerImpl tokenizer;
    util::spam::SpamTokenDatabasesImpl& databases() { return *_databases; }
    const util::spam::SpamTokenDatabasesImpl& databases() const { return *_databases; }
    const util::spam::BayersianSpamAnalyserImpl& analyser() const { return *_analyser; }
    products::zezuridozu::gui::ClassificationPathImpl& path() { return *_path; }
    const products::zezuridozu::gui::ClassificationPathImpl& path() const { return *_path; }
    /// The user the path asks; its answer is set per message.
    PresetTrainingPresenter user;

private:
    Engine(const std::string& programFolder, io::file::FileLoader& loader);

    std::string _systemFolder;
    io::file::FileLoaderImpl _fileLoader;
    io::file::FileSaverImpl _fileSaver;
    util::database::RawDatabaseReaderImpl _reader;
    util::database::RawDatabaseWriterImpl _writer;
    std::unique_ptr<util::spam::SpamTokensImpl> _good;
    std::unique_ptr<util::spam::SpamTokensImpl> _spam;
    std::unique_ptr<util::spam::SpamTokenDatabasesImpl> _databases;
    std::unique_ptr<util::spam::GrahamEvidenceFinderImpl> _finder;
    std::unique_ptr<util::spam::BayersianSpamAnalyserImpl> _analyser;
    std::unique_ptr<products::zezuridozu::gui::ClassificationPathImpl> _path;
};

}  // namespace tools

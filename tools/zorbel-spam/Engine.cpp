/*
 * Builds the engine's objects in dependency order. The two token stores come first, then their
 * pair, the evidence finder, the analyser and the classification path, each taking references to
 * the ones built before it. The public constructor reads from a program folder. The default one
 * uses an empty folder and a loader that finds no files, so both stores start empty. save writes
 * one store, and only when a folder was given.
 */
#include "Engine.h"

#include <filesystem>

#include "io/file/AbsentFileLoader.h"

namespace tools {

namespace {
// Shared by every default Engine and kept at namespace scope, so it outlives them all.
io::file::AbsentFileLoader noFiles;
}  // namespace

Engine::Engine(const std::string& programFolder) : Engine(programFolder, _fileLoader) {}

Engine::Engine() : Engine(std::string(), noFiles) {}

Engine::Engine(const std::string& programFolder, io::file::FileLoader& loader)
    : _systemFolder(programFolder.empty() ? std::string() : programFolder + "/system") {
    _good = std::make_unique<util::spam::SpamTokensImpl>(_systemFolder + "/good.dat", loader,
                                                         _fileSaver, _reader, _writer);
    _spam = std::make_unique<util::spam::SpamTokensImpl>(_systemFolder + "/spam.dat", loader,
                                                         _fileSaver, _reader, _writer);
    _databases = std::make_unique<util::spam::SpamTokenDatabasesImpl>(*_good, *_spam);
    _finder = std::make_unique<util::spam::GrahamEvidenceFinderImpl>(
        *_databases, util::spam::ROBINSON_STRENGTH, util::spam::ROBINSON_ASSUMED_PROBABILITY);
    _analyser = std::make_unique<util::spam::BayersianSpamAnalyserImpl>(*_finder);
    // tokenizer and user are members declared before the private ones, so they already exist when
    // this body runs.
    _path = std::make_unique<products::zezuridozu::gui::ClassificationPathImpl>(
        tokenizer, *_databases, *_analyser, user);
}

void Engine::save(bool spam) {
    if (_systemFolder.empty()) {
        // Checking here also keeps create_directories from being called with an empty path.
        return;  // in-memory stores are never written
    }
    std::error_code ignored;  // a failure shows up as the save's own error
    std::filesystem::create_directories(_systemFolder, ignored);
    (spam ? _spam : _good)->save();
}

}  // namespace tools

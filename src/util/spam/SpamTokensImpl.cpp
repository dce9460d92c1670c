#include "util/spam/SpamTokensImpl.h"

#include <algorithm>
#include <ctime>
#include <limits>
#include <string_view>
#include <utility>

#include "exceptions/Assertion.h"
#include "io/file/CouldNotLoadFileException.h"
#include "io/file/CouldNotSaveFileException.h"
#include "io/file/FileHelper.h"

namespace util::spam {

namespace {

constexpr std::uint32_t MAX_COUNT = std::numeric_limits<std::uint32_t>::max();

// Records written by training average about this many bytes (token, 0 byte,
// count); used only to make room before loading.
constexpr std::size_t ESTIMATED_RECORD_BYTES = 12;

// What the assertion report says of a token that a store file holds twice.
constexpr const char* REPEATED_TOKEN = "_spamMap.find(token) == _spamMap.end()";

// Names tried for the kept copy of a damaged file before giving up on a free one.
constexpr int MAX_KEPT_NAME_ATTEMPTS = 100;

std::uint32_t saturatingAdd(std::uint32_t count, std::uint32_t increment) {
    return count > MAX_COUNT - increment ? MAX_COUNT : count + increment;
}

/// The local date and time as 2026-12-13-014500, for the kept copy's name.
std::string currentDateText() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32] = {};
    std::strftime(text, sizeof text, "%Y-%m-%d-%H%M%S", &local);
    return text;
}

}  // namespace

SpamTokensImpl::SpamTokensImpl(std::string fileName, io::file::FileLoader& fileLoader,
                               io::file::FileSaver& fileSaver, database::RawDatabaseReader& reader,
                               database::RawDatabaseWriter& writer)
    : _fileName(std::move(fileName)),
      _fileLoader(fileLoader),
      _fileSaver(fileSaver),
      _reader(reader),
      _writer(writer) {
    load();
}

void SpamTokensImpl::load() {
    std::string bytes;
    try {
        bytes = _fileLoader.load(_fileName, 0);
    } catch (const io::file::CouldNotLoadFileException&) {
        return;  // a missing or unreadable file is an empty store
    }
    if (bytes.empty()) {
        return;
    }
    // The arena needs fewer bytes than the file: a record's 0 byte and count
    // stay out of it, and only a token of 255 bytes or more takes 4 for its
    // length.
    _spamMap.reserveBytes(bytes.size());
    _spamMap.reserveStaged(bytes.size() / ESTIMATED_RECORD_BYTES);
    _reader.takeData(std::move(bytes));
    // Counts are taken as they stand, even when larger than the message count.
    _numberOfMessages = static_cast<std::uint32_t>(_reader.readInt());
    while (_reader.hasMoreData()) {
        const std::string_view token = _reader.readStringView();
        _spamMap.stage(token, static_cast<std::uint32_t>(_reader.readInt()));
    }
    const bool readFailed = _reader.hasFailed();
    _reader.takeData(std::string());  // the file's bytes are not kept once staged
    for (std::size_t repeat = _spamMap.placeStaged(); repeat > 0; --repeat) {
        exceptions::assertionFailed(REPEATED_TOKEN, __FILE__, __LINE__);
        _damagedOnDisk = true;
    }
    if (readFailed) {
        _damagedOnDisk = true;
    }
}

void SpamTokensImpl::insertLoaded(std::string_view token, std::uint32_t count) {
    bool inserted = false;
    std::uint32_t& stored = _spamMap.findOrInsert(token, inserted);
    ZS_ASSERT(inserted, REPEATED_TOKEN);
    stored = count;
}

void SpamTokensImpl::addMessage(const std::vector<std::string>& tokens, std::uint32_t messages) {
    // Each distinct token counts once per message, however often it occurs:
    // the places of the counts are collected, and each distinct place gains 1.
    std::vector<std::uint32_t*> counts;
    counts.reserve(tokens.size());
    bool inserted = false;
    std::size_t slots = 0;
    do {
        // When the table grew on the way, the places moved; the second pass
        // finds every token in place, so it cannot grow again.
        slots = _spamMap.slotCount();
        counts.clear();
        for (const std::string& token : tokens) {
            counts.push_back(&_spamMap.findOrInsert(token, inserted));
        }
    } while (_spamMap.slotCount() != slots);
    std::sort(counts.begin(), counts.end());
    counts.erase(std::unique(counts.begin(), counts.end()), counts.end());
    for (std::uint32_t* count : counts) {
        *count = saturatingAdd(*count, 1);
    }
    _numberOfMessages = saturatingAdd(_numberOfMessages, messages);
    notify();
}

std::uint32_t SpamTokensImpl::getTokenCount(std::string_view token) const {
    return _spamMap.count(token);
}

void SpamTokensImpl::getTokenCounts(const HashedTokens& tokens,
                                    std::vector<std::uint32_t>& counts) const {
    _spamMap.countMany(tokens, counts);
}

std::uint32_t SpamTokensImpl::getNumberOfMessages() const { return _numberOfMessages; }

std::uint32_t SpamTokensImpl::getNumberOfTokens() const {
    return static_cast<std::uint32_t>(_spamMap.size());
}

void SpamTokensImpl::addToken(std::string_view token, std::uint32_t count) {
    insertLoaded(token, count);
}

void SpamTokensImpl::save() {
    _writer.clear();
    _writer.writeInt(static_cast<std::int32_t>(_numberOfMessages));
    for (const TokenCountTable::Item& item : _spamMap.sortedItems()) {
        _writer.writeString(item.token);
        _writer.writeInt(static_cast<std::int32_t>(item.count));
    }
    if (_damagedOnDisk) {
        keepDamagedFile();
    }
    _fileSaver.save(_fileName, _writer.getData(), {});
}

void SpamTokensImpl::keepDamagedFile() {
    std::string damaged;
    try {
        damaged = _fileLoader.load(_fileName, 0);
    } catch (const io::file::CouldNotLoadFileException&) {
        // Gone or no longer readable: there is nothing left that a copy could keep.
        _damagedOnDisk = false;
        return;
    }
    const std::string stem = _fileName + ".damaged-" + currentDateText();
    std::string kept = stem;
    for (int attempt = 2; attempt <= MAX_KEPT_NAME_ATTEMPTS && holdsData(kept); ++attempt) {
        kept = stem + "-" + std::to_string(attempt);
    }
    if (holdsData(kept)) {
        throw io::file::CouldNotSaveFileException(io::file::FileHelper::describeFileError(
            "The damaged token store could not be kept before saving over it: every name for "
            "the copy is taken.",
            kept, "None."));
    }
    _fileSaver.save(kept, damaged, {});
    _damagedOnDisk = false;
    const std::string report = "The token store '" + _fileName +
                               "' was damaged when it was loaded; the damaged file is kept as '" +
                               kept + "' and the store is saved with what could be read.";
    exceptions::assertionFailed(report.c_str(), __FILE__, __LINE__);
}

bool SpamTokensImpl::holdsData(const std::string& fileName) const {
    try {
        _fileLoader.load(fileName, 1);
        return true;
    } catch (const io::file::CouldNotLoadFileException&) {
        return false;
    }
}

}  // namespace util::spam

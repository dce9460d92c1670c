#include "util/spam/SpamTokensImpl.h"

#include <algorithm>
#include <limits>

#include "exceptions/Assertion.h"
#include "io/file/CouldNotLoadFileException.h"

namespace util::spam {

namespace {

constexpr std::uint32_t MAX_COUNT = std::numeric_limits<std::uint32_t>::max();

// Records written by training average about this many bytes (token, 0 byte,
// count); used only to size the table before loading.
constexpr std::size_t ESTIMATED_RECORD_BYTES = 12;

std::uint32_t saturatingAdd(std::uint32_t count, std::uint32_t increment) {
    return count > MAX_COUNT - increment ? MAX_COUNT : count + increment;
}

}  // namespace

SpamTokensImpl::SpamTokensImpl(std::string fileName, io::file::FileLoader& fileLoader,
                               io::file::FileSaver& fileSaver,
                               database::RawDatabaseReader& reader,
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
    _spamMap.reserve(bytes.size() / ESTIMATED_RECORD_BYTES, bytes.size());
    _reader.setData(bytes);
    bytes.clear();
    bytes.shrink_to_fit();
    // Counts are taken as they stand, even when larger than the message count.
    _numberOfMessages = static_cast<std::uint32_t>(_reader.readInt());
    while (_reader.hasMoreData()) {
        const std::string token = _reader.readString();
        const auto count = static_cast<std::uint32_t>(_reader.readInt());
        addToken(token, count);
    }
}

void SpamTokensImpl::addMessage(const std::vector<std::string>& tokens, std::uint32_t messages) {
    // Each distinct token counts once per message, however often it occurs.
    std::vector<std::uint32_t> entries;
    entries.reserve(tokens.size());
    for (const std::string& token : tokens) {
        entries.push_back(_spamMap.findOrInsert(token));
    }
    std::sort(entries.begin(), entries.end());
    entries.erase(std::unique(entries.begin(), entries.end()), entries.end());
    for (std::uint32_t entry : entries) {
        std::uint32_t& count = _spamMap.countAt(entry);
        count = saturatingAdd(count, 1);
    }
    _numberOfMessages = saturatingAdd(_numberOfMessages, messages);
    notify();
}

std::uint32_t SpamTokensImpl::getTokenCount(std::string_view token) const {
    return _spamMap.count(token);
}

std::uint32_t SpamTokensImpl::getNumberOfMessages() const { return _numberOfMessages; }

std::uint32_t SpamTokensImpl::getNumberOfTokens() const {
    return static_cast<std::uint32_t>(_spamMap.size());
}

void SpamTokensImpl::addToken(std::string_view token, std::uint32_t count) {
    ZS_ASSERT(!_spamMap.contains(token), "_spamMap.find(token) == _spamMap.end()");
    _spamMap.countAt(_spamMap.findOrInsert(token)) = count;
}

void SpamTokensImpl::save() {
    _writer.clear();
    _writer.writeInt(static_cast<std::int32_t>(_numberOfMessages));
    for (const TokenCountTable::Item& item : _spamMap.sortedItems()) {
        _writer.writeString(item.token);
        _writer.writeInt(static_cast<std::int32_t>(item.count));
    }
    _fileSaver.save(_fileName, _writer.getData(), {});
}

}  // namespace util::spam

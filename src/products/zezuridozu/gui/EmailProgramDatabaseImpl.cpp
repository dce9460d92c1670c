#include "products/zezuridozu/gui/EmailProgramDatabaseImpl.h"

#include <algorithm>
#include <utility>

#include "exceptions/Assertion.h"

namespace products::zezuridozu::gui {

namespace {

constexpr std::size_t FIELDS_PER_RECORD = 2;

/// True when every record of the file is complete: each field ends in its
/// 0 byte and no record lacks its description.
bool endsWithWholeRecord(const std::string& bytes) {
    const auto terminators = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\0'));
    return bytes.empty() || (bytes.back() == '\0' && terminators % FIELDS_PER_RECORD == 0);
}

}  // namespace

EmailProgramDatabase::~EmailProgramDatabase() = default;

EmailProgramDatabaseImpl::EmailProgramDatabaseImpl(std::string fileName,
                                                   io::file::FileLoader& loader,
                                                   io::file::FileSaver& saver,
                                                   io::file::FileChecker& checker,
                                                   util::database::RawDatabaseReader& reader,
                                                   util::database::RawDatabaseWriter& writer)
    : _fileName(std::move(fileName)),
      _loader(loader),
      _saver(saver),
      _checker(checker),
      _reader(reader),
      _writer(writer) {
    if (_checker.exists(_fileName)) {
        load();
    }
}

void EmailProgramDatabaseImpl::load() {
    const std::string bytes = _loader.load(_fileName, 0);
    // A cut-off file still gives every program it names: the reader hands out
    // a field without its 0 byte as it stands, and a missing description as
    // empty, so the user loses nothing and the next save repairs the file.
    ZS_ASSERT(endsWithWholeRecord(bytes), "endsWithWholeRecord(bytes)");
    _reader.setData(bytes);
    while (_reader.hasMoreData()) {
        std::string name = _reader.readString();
        std::string description = _reader.readString();
        add(name, description);
    }
}

const std::vector<EmailProgram>& EmailProgramDatabaseImpl::getPrograms() const { return _programs; }

void EmailProgramDatabaseImpl::add(const std::string& name, const std::string& description) {
    ZS_ASSERT(!contains(name), "i == _programs.end()");
    _programs.emplace_back(name, description);
    // Stable, so programs with equal descriptions keep the order they were
    // added in and a file loads and saves unchanged.
    std::stable_sort(_programs.begin(), _programs.end(),
                     [](const EmailProgram& a, const EmailProgram& b) { return a.sortsBefore(b); });
    notify();
}

EmailProgram EmailProgramDatabaseImpl::find(const std::string& name) const {
    const auto i = std::find_if(_programs.begin(), _programs.end(),
                                [&](const EmailProgram& program) { return program.hasName(name); });
    if (i == _programs.end()) {
        exceptions::assertionFailed("i != _programs.end()", __FILE__, __LINE__);
        return EmailProgram(name, std::string());
    }
    return *i;
}

void EmailProgramDatabaseImpl::remove(const std::string& name) {
    const auto i = std::find_if(_programs.begin(), _programs.end(),
                                [&](const EmailProgram& program) { return program.hasName(name); });
    if (i == _programs.end()) {
        exceptions::assertionFailed("i != _programs.end()", __FILE__, __LINE__);
        return;
    }
    _programs.erase(i);
    notify();
}

bool EmailProgramDatabaseImpl::contains(const std::string& name) const {
    return std::any_of(_programs.begin(), _programs.end(),
                       [&](const EmailProgram& program) { return program.hasName(name); });
}

void EmailProgramDatabaseImpl::save() {
    _writer.clear();
    for (const EmailProgram& program : _programs) {
        _writer.writeString(program.getName());
        _writer.writeString(program.getDescription());
    }
    _saver.save(_fileName, _writer.getData(), {});
}

}  // namespace products::zezuridozu::gui

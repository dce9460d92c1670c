// Any file content loads without reading outside it, and a loaded store
// saves to bytes that load back to the same store.
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

#include "SilentAssertionReporter.h"
#include "io/file/CouldNotLoadFileException.h"
#include "io/file/FileLoader.h"
#include "io/file/FileSaver.h"
#include "util/database/RawDatabaseReaderImpl.h"
#include "util/database/RawDatabaseWriterImpl.h"
#include "util/spam/SpamTokensImpl.h"

namespace {

/// Files by name, in memory; a name never saved is missing.
class Files : public io::file::FileLoader, public io::file::FileSaver {
public:
    std::string load(const std::string& fileName, std::uint64_t) override {
        const auto file = files.find(fileName);
        if (file == files.end()) {
            throw io::file::CouldNotLoadFileException("missing");
        }
        return file->second;
    }
    void save(const std::string& fileName, const std::string& data,
              std::ios_base::openmode) override {
        files[fileName] = data;
    }
    std::map<std::string, std::string> files;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static tests::fuzz::SilentAssertionReporter silent;
    const std::string input(reinterpret_cast<const char*>(data), size);
    Files file;
    file.files["x.dat"] = input;
    util::database::RawDatabaseReaderImpl reader;
    util::database::RawDatabaseWriterImpl writer;

    util::spam::SpamTokensImpl loaded("x.dat", file, file, reader, writer);
    loaded.getTokenCount(input.substr(0, 8));
    loaded.save();
    // A damaged input is kept, byte for byte, under a second name.
    for (const auto& [name, content] : file.files) {
        if (name != "x.dat" && content != input) {
            std::abort();
        }
    }
    const std::string firstSave = file.files["x.dat"];
    util::spam::SpamTokensImpl reloaded("x.dat", file, file, reader, writer);
    if (reloaded.getNumberOfTokens() != loaded.getNumberOfTokens() ||
        reloaded.getNumberOfMessages() != loaded.getNumberOfMessages()) {
        std::abort();
    }
    reloaded.save();
    if (file.files["x.dat"] != firstSave || file.files.size() > 2) {
        std::abort();
    }

    reader.setData(input);
    while (reader.hasMoreData()) {
        reader.readBytes();
        reader.readDouble();
        reader.readChar();
    }
    return 0;
}

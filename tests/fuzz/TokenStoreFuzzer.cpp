// Any file content loads without reading outside it, and a loaded store
// saves to bytes that load back to the same store.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "SilentAssertionReporter.h"
#include "io/file/CouldNotLoadFileException.h"
#include "io/file/FileLoader.h"
#include "io/file/FileSaver.h"
#include "util/database/RawDatabaseReaderImpl.h"
#include "util/database/RawDatabaseWriterImpl.h"
#include "util/spam/SpamTokensImpl.h"

namespace {

class OneFile : public io::file::FileLoader, public io::file::FileSaver {
public:
    std::string load(const std::string&, std::uint64_t) override { return content; }
    void save(const std::string&, const std::string& data, std::ios_base::openmode) override {
        content = data;
    }
    std::string content;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static tests::fuzz::SilentAssertionReporter silent;
    OneFile file;
    file.content.assign(reinterpret_cast<const char*>(data), size);
    util::database::RawDatabaseReaderImpl reader;
    util::database::RawDatabaseWriterImpl writer;

    util::spam::SpamTokensImpl loaded("x.dat", file, file, reader, writer);
    loaded.getTokenCount(file.content.substr(0, 8));
    loaded.save();
    const std::string firstSave = file.content;
    util::spam::SpamTokensImpl reloaded("x.dat", file, file, reader, writer);
    if (reloaded.getNumberOfTokens() != loaded.getNumberOfTokens() ||
        reloaded.getNumberOfMessages() != loaded.getNumberOfMessages()) {
        std::abort();
    }
    reloaded.save();
    if (file.content != firstSave) {
        std::abort();
    }

    reader.setData(std::string(reinterpret_cast<const char*>(data), size));
    while (reader.hasMoreData()) {
        reader.readBytes();
        reader.readDouble();
        reader.readChar();
    }
    return 0;
}

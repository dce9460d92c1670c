// Any file content loads without reading outside it, and a loaded store
// saves to bytes that load back to the same store.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "SilentAssertionReporter.h"
#include "fakes/InMemoryFiles.h"
#include "util/database/RawDatabaseReaderImpl.h"
#include "util/database/RawDatabaseWriterImpl.h"
#include "util/spam/SpamTokensImpl.h"

namespace {
const std::string STORE_FILE = "x.dat";
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static tests::fuzz::SilentAssertionReporter silent;
    const std::string input(reinterpret_cast<const char*>(data), size);
    tests::fakes::InMemoryFiles files;
    files.files[STORE_FILE] = input;
    util::database::RawDatabaseReaderImpl reader;
    util::database::RawDatabaseWriterImpl writer;

    util::spam::SpamTokensImpl loaded(STORE_FILE, files, files, reader, writer);
    loaded.getTokenCount(input.substr(0, 8));
    loaded.save();
    // A damaged input is kept, byte for byte, under a second name.
    for (const auto& [name, content] : files.files) {
        if (name != STORE_FILE && content != input) {
            std::abort();
        }
    }
    const std::string firstSave = files.files[STORE_FILE];
    util::spam::SpamTokensImpl reloaded(STORE_FILE, files, files, reader, writer);
    if (reloaded.getNumberOfTokens() != loaded.getNumberOfTokens() ||
        reloaded.getNumberOfMessages() != loaded.getNumberOfMessages()) {
        std::abort();
    }
    reloaded.save();
    if (files.files[STORE_FILE] != firstSave || files.files.size() > 2) {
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

#pragma once

#include <string>

#include "io/file/FileLoaderImpl.h"
#include "io/file/FileSaverImpl.h"
#include "support/TemporaryDirectory.h"
#include "util/database/RawDatabaseReaderImpl.h"
#include "util/database/RawDatabaseWriterImpl.h"
#include "util/spam/BayersianSpamAnalyserImpl.h"
#include "util/spam/GrahamEvidenceFinderImpl.h"
#include "util/spam/MessageTokenizerImpl.h"
#include "util/spam/SpamConstants.h"
#include "util/spam/SpamTokenDatabasesImpl.h"
#include "util/spam/SpamTokensImpl.h"

namespace tests::support {

/// The real engine wired as start-up wires it, over two store files in a
/// fresh temporary folder (so both stores start empty).
struct InMemoryEngine {
    TemporaryDirectory folder;
    io::file::FileLoaderImpl loader;
    io::file::FileSaverImpl saver;
    util::database::RawDatabaseReaderImpl reader;
    util::database::RawDatabaseWriterImpl writer;
    util::spam::MessageTokenizerImpl tokenizer;
    util::spam::SpamTokensImpl good{folder.file("good.dat"), loader, saver, reader, writer};
    util::spam::SpamTokensImpl spam{folder.file("spam.dat"), loader, saver, reader, writer};
    util::spam::SpamTokenDatabasesImpl databases{good, spam};
    util::spam::GrahamEvidenceFinderImpl finder{databases, util::spam::ROBINSON_STRENGTH,
                                                util::spam::ROBINSON_ASSUMED_PROBABILITY};
    util::spam::BayersianSpamAnalyserImpl analyser{finder};
};

}  // namespace tests::support

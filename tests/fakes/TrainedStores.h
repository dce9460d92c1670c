#pragma once

#include <string>
#include <vector>

#include "fakes/InMemoryFiles.h"
#include "util/database/RawDatabaseReaderImpl.h"
#include "util/database/RawDatabaseWriterImpl.h"
#include "util/spam/SpamTokenDatabasesImpl.h"
#include "util/spam/SpamTokensImpl.h"

namespace tests::fakes {

/// A good and a spam store in memory, wired as start-up wires the real ones.
struct TrainedStores {
    TrainedStores()
        : good("good.dat", files, files, reader, writer),
          spam("spam.dat", files, files, reader, writer),
          databases(good, spam) {}

    /// Trains `messages` messages that all consist of `tokens`.
    void train(bool isSpam, const std::vector<std::string>& tokens, int messages = 1) {
        for (int i = 0; i < messages; ++i) {
            databases.train(tokens, isSpam);
        }
    }

    InMemoryFiles files;
    util::database::RawDatabaseReaderImpl reader;
    util::database::RawDatabaseWriterImpl writer;
    util::spam::SpamTokensImpl good;
    util::spam::SpamTokensImpl spam;
    util::spam::SpamTokenDatabasesImpl databases;
};

}  // namespace tests::fakes

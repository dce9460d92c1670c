// Engine benchmarks: tokenizer throughput and one analysis per message on
// real mail, and token store load and save at several sizes with the memory
// each token takes. Real mail comes from ZS_CORPUS_DATA (the folder
// fetch-corpus.sh prints) in the order of ZS_CORPUS_ORDER; without it the
// real-mail benchmarks fail. Stores are read from and written to real files
// in a fresh temporary folder, as the program reads and writes them.
#include <benchmark/benchmark.h>

#include <random>

#include "FailOnErrorMain.h"
#include "RealMailCorpus.h"
#include "exceptions/Exception.h"
#include "io/file/AbsentFileLoader.h"
#include "io/file/FileHelper.h"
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

namespace {

using tools::bench::LabelledMessage;
using tools::bench::RealMailCorpus;

/// Where the store benchmarks keep their files; removed at exit.
const tests::support::TemporaryDirectory& storeFolder() {
    static const tests::support::TemporaryDirectory folder;
    return folder;
}

void BM_TokenizeRealMail(benchmark::State& state) {
    const RealMailCorpus& corpus = RealMailCorpus::get();
    if (!corpus.requireFor(state)) {
        return;
    }
    const util::spam::MessageTokenizerImpl tokenizer;
    std::size_t bytes = 0;
    std::size_t messages = 0;
    for (auto _ : state) {
        for (const LabelledMessage& message : corpus.messages()) {
            benchmark::DoNotOptimize(tokenizer.tokenize(message.bytes));
            bytes += message.bytes.size();
            ++messages;
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
    state.SetItemsProcessed(static_cast<std::int64_t>(messages));
}
BENCHMARK(BM_TokenizeRealMail)->Unit(benchmark::kMillisecond);

void BM_AnalyseRealMail(benchmark::State& state) {
    const RealMailCorpus& corpus = RealMailCorpus::get();
    if (!corpus.requireFor(state)) {
        return;
    }
    // Stores that start empty and are never saved.
    io::file::AbsentFileLoader noFiles;
    io::file::FileSaverImpl saver;
    util::database::RawDatabaseReaderImpl reader;
    util::database::RawDatabaseWriterImpl writer;
    util::spam::SpamTokensImpl good("good", noFiles, saver, reader, writer);
    util::spam::SpamTokensImpl spam("spam", noFiles, saver, reader, writer);
    util::spam::SpamTokenDatabasesImpl databases(good, spam);
    const util::spam::GrahamEvidenceFinderImpl finder(databases, util::spam::ROBINSON_STRENGTH,
                                                      util::spam::ROBINSON_ASSUMED_PROBABILITY);
    const util::spam::BayersianSpamAnalyserImpl analyser(finder);
    const util::spam::MessageTokenizerImpl tokenizer;
    const std::vector<LabelledMessage>& messages = corpus.messages();
    const std::size_t half = messages.size() / 2;
    std::vector<std::vector<std::string>> probes;
    for (std::size_t i = 0; i < messages.size(); ++i) {
        auto tokens = tokenizer.tokenize(messages[i].bytes);
        if (i < half) {
            databases.train(tokens, messages[i].spam);
        } else if (!tokens.empty()) {
            probes.push_back(std::move(tokens));
        }
    }
    std::size_t analysed = 0;
    for (auto _ : state) {
        for (const auto& tokens : probes) {
            benchmark::DoNotOptimize(analyser.analyse(tokens, true).getProbability());
            ++analysed;
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(analysed));
    state.counters["store_tokens"] = good.getNumberOfTokens() + spam.getNumberOfTokens();
}
BENCHMARK(BM_AnalyseRealMail)->Unit(benchmark::kMillisecond);

/// The path of a store file of `tokens` distinct random tokens shaped like
/// mail tokens (1 to 29 letters and digits), written once through the real
/// writer and saver.
std::string storeFile(std::int64_t tokens) {
    const std::string path = storeFolder().file("store-" + std::to_string(tokens) + ".dat");
    if (io::file::FileHelper::fileExists(path)) {
        return path;
    }
    io::file::AbsentFileLoader noFile;
    io::file::FileSaverImpl saver;
    util::database::RawDatabaseReaderImpl reader;
    util::database::RawDatabaseWriterImpl writer;
    util::spam::SpamTokensImpl store(path, noFile, saver, reader, writer);
    std::mt19937 random(42);
    std::geometric_distribution<int> extraLength(0.15);
    const std::string alphabet = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.:";
    while (store.getNumberOfTokens() < tokens) {
        std::string token(static_cast<std::size_t>(std::min(29, 3 + extraLength(random))), ' ');
        for (char& c : token) {
            c = alphabet[random() % alphabet.size()];
        }
        if (store.getTokenCount(token) == 0) {
            store.addToken(token, static_cast<std::uint32_t>(random() % 50 + 1));
        }
    }
    store.save();
    return path;
}

std::int64_t fileSize(const std::string& path) {
    return static_cast<std::int64_t>(io::file::FileHelper::loadFile(path, 0).size());
}

/// Load, from disk through the real file loader, with the memory per token.
void BM_StoreLoad(benchmark::State& state) {
    const std::string path = storeFile(state.range(0));
    io::file::FileLoaderImpl loader;
    io::file::FileSaverImpl saver;
    util::database::RawDatabaseReaderImpl reader;
    util::database::RawDatabaseWriterImpl writer;
    double bytesPerToken = 0;
    for (auto _ : state) {
        util::spam::SpamTokensImpl store(path, loader, saver, reader, writer);
        if (store.getNumberOfTokens() != state.range(0)) {
            state.SkipWithError(("the store at " + path + " did not load whole").c_str());
            return;
        }
        bytesPerToken = static_cast<double>(store.memoryUsage()) / store.getNumberOfTokens();
    }
    state.counters["bytes_per_token"] = bytesPerToken;
    state.SetBytesProcessed(state.iterations() * fileSize(path));
}
BENCHMARK(BM_StoreLoad)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

/// Reading the same file's bytes alone, the yardstick for loading.
void BM_StoreFileRead(benchmark::State& state) {
    const std::string path = storeFile(state.range(0));
    std::size_t size = 0;
    for (auto _ : state) {
        size = io::file::FileHelper::loadFile(path, 0).size();
        benchmark::DoNotOptimize(size);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(size));
}
BENCHMARK(BM_StoreFileRead)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

/// What the user waits for when a store is saved: the records written in
/// byte-wise order to a temporary file beside the store, flushed to the disk
/// and renamed over it.
void BM_StoreSave(benchmark::State& state) {
    const std::string path = storeFile(state.range(0));
    io::file::FileLoaderImpl loader;
    io::file::FileSaverImpl saver;
    util::database::RawDatabaseReaderImpl reader;
    util::database::RawDatabaseWriterImpl writer;
    util::spam::SpamTokensImpl store(path, loader, saver, reader, writer);
    if (store.getNumberOfTokens() != state.range(0)) {
        state.SkipWithError(("the store at " + path + " did not load whole").c_str());
        return;
    }
    try {
        for (auto _ : state) {
            store.save();
        }
    } catch (const exceptions::Exception& exception) {
        state.SkipWithError(exception.getMessage().c_str());
        return;
    }
    state.SetBytesProcessed(state.iterations() * fileSize(path));
}
BENCHMARK(BM_StoreSave)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return tools::bench::runBenchmarksFailingOnError(argc, argv); }

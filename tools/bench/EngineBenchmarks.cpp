// Engine benchmarks: tokenizer throughput and one analysis per message on
// real mail, and token store load and save at several sizes with the memory
// each token takes. Real mail comes from ZS_CORPUS_DATA (the folder
// fetch-corpus.sh prints) in the order of ZS_CORPUS_ORDER.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

#include "io/file/FileHelper.h"
#include "io/file/FileLoaderImpl.h"
#include "io/file/FileSaverImpl.h"
#include "util/database/RawDatabaseReaderImpl.h"
#include "util/database/RawDatabaseWriterImpl.h"
#include "util/spam/BayersianSpamAnalyserImpl.h"
#include "util/spam/GrahamEvidenceFinderImpl.h"
#include "util/spam/MessageTokenizerImpl.h"
#include "util/spam/SpamConstants.h"
#include "util/spam/SpamTokenDatabasesImpl.h"
#include "util/spam/SpamTokensImpl.h"

namespace {

struct LabelledMessage {
    bool spam;
    std::string bytes;
};

/// The corpus messages in the fixed order, read once.
const std::vector<LabelledMessage>& corpus() {
    static const std::vector<LabelledMessage> messages = [] {
        std::vector<LabelledMessage> loaded;
        const char* data = std::getenv("ZS_CORPUS_DATA");
        const char* order = std::getenv("ZS_CORPUS_ORDER");
        if (data == nullptr || order == nullptr) {
            return loaded;
        }
        std::ifstream list(order);
        std::string index, label, path;
        while (std::getline(list, index, '\t') && std::getline(list, label, '\t') &&
               std::getline(list, path)) {
            loaded.push_back({label == "spam",
                              io::file::FileHelper::loadFile(std::string(data) + "/" + path, 0)});
        }
        return loaded;
    }();
    return messages;
}

bool haveCorpus(benchmark::State& state) {
    if (corpus().empty()) {
        state.SkipWithError("set ZS_CORPUS_DATA and ZS_CORPUS_ORDER (tools/bench/fetch-corpus.sh)");
        return false;
    }
    return true;
}

void BM_TokenizeRealMail(benchmark::State& state) {
    if (!haveCorpus(state)) {
        return;
    }
    const util::spam::MessageTokenizerImpl tokenizer;
    std::size_t bytes = 0;
    std::size_t messages = 0;
    for (auto _ : state) {
        for (const LabelledMessage& message : corpus()) {
            benchmark::DoNotOptimize(tokenizer.tokenize(message.bytes));
            bytes += message.bytes.size();
            ++messages;
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
    state.SetItemsProcessed(static_cast<std::int64_t>(messages));
}
BENCHMARK(BM_TokenizeRealMail)->Unit(benchmark::kMillisecond);

/// Keeps a store's file in memory, so store benchmarks measure no disk.
class MemoryFile : public io::file::FileLoader, public io::file::FileSaver {
public:
    std::string load(const std::string&, std::uint64_t) override { return content; }
    void save(const std::string&, const std::string& data, std::ios_base::openmode) override {
        content = data;
    }
    std::string content;
};

void BM_AnalyseRealMail(benchmark::State& state) {
    if (!haveCorpus(state)) {
        return;
    }
    MemoryFile files;
    util::database::RawDatabaseReaderImpl reader;
    util::database::RawDatabaseWriterImpl writer;
    util::spam::SpamTokensImpl good("good", files, files, reader, writer);
    util::spam::SpamTokensImpl spam("spam", files, files, reader, writer);
    util::spam::SpamTokenDatabasesImpl databases(good, spam);
    const util::spam::GrahamEvidenceFinderImpl finder(databases, util::spam::ROBINSON_STRENGTH,
                                                      util::spam::ROBINSON_ASSUMED_PROBABILITY);
    const util::spam::BayersianSpamAnalyserImpl analyser(finder);
    const util::spam::MessageTokenizerImpl tokenizer;
    const std::size_t half = corpus().size() / 2;
    std::vector<std::vector<std::string>> probes;
    for (std::size_t i = 0; i < corpus().size(); ++i) {
        auto tokens = tokenizer.tokenize(corpus()[i].bytes);
        if (i < half) {
            databases.train(tokens, corpus()[i].spam);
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

/// The bytes of a store file of `tokens` distinct random tokens shaped like
/// mail tokens (1 to 29 letters and digits), built through the real writer.
std::string storeFile(std::int64_t tokens) {
    MemoryFile file;
    util::database::RawDatabaseReaderImpl reader;
    util::database::RawDatabaseWriterImpl writer;
    util::spam::SpamTokensImpl store("store", file, file, reader, writer);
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
    return file.content;
}

/// Load, from disk through the real file loader, with the memory per token.
void BM_StoreLoad(benchmark::State& state) {
    const std::string path = "/tmp/zs-bench-store-" + std::to_string(state.range(0)) + ".dat";
    io::file::FileHelper::saveFile(path, storeFile(state.range(0)));
    io::file::FileLoaderImpl loader;
    io::file::FileSaverImpl saver;
    util::database::RawDatabaseReaderImpl reader;
    util::database::RawDatabaseWriterImpl writer;
    double bytesPerToken = 0;
    for (auto _ : state) {
        util::spam::SpamTokensImpl store(path, loader, saver, reader, writer);
        bytesPerToken = static_cast<double>(store.memoryUsage()) / store.getNumberOfTokens();
        benchmark::DoNotOptimize(store.getNumberOfTokens());
    }
    state.counters["bytes_per_token"] = bytesPerToken;
    state.SetBytesProcessed(
        state.iterations() *
        static_cast<std::int64_t>(io::file::FileHelper::loadFile(path, 0).size()));
    std::remove(path.c_str());
}
BENCHMARK(BM_StoreLoad)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

/// Reading the same file's bytes alone, the yardstick for loading.
void BM_StoreFileRead(benchmark::State& state) {
    const std::string path = "/tmp/zs-bench-read-" + std::to_string(state.range(0)) + ".dat";
    io::file::FileHelper::saveFile(path, storeFile(state.range(0)));
    std::size_t size = 0;
    for (auto _ : state) {
        size = io::file::FileHelper::loadFile(path, 0).size();
        benchmark::DoNotOptimize(size);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(size));
    std::remove(path.c_str());
}
BENCHMARK(BM_StoreFileRead)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_StoreSave(benchmark::State& state) {
    MemoryFile file;
    file.content = storeFile(state.range(0));
    util::database::RawDatabaseReaderImpl reader;
    util::database::RawDatabaseWriterImpl writer;
    util::spam::SpamTokensImpl store("store", file, file, reader, writer);
    for (auto _ : state) {
        store.save();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(file.content.size()));
}
BENCHMARK(BM_StoreSave)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

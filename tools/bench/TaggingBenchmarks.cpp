// Tagging one message as spam, as the pipe client and the POP3 proxy do after
// a verdict of 2: finding the marks and writing the message out in pieces
// (here: summing the pieces' sizes). Over the real-mail corpus, one message
// per iteration in corpus order, and over made-up messages of 5 KB, 100 KB
// and 5 MB, which show that only the header block is read.
#include <benchmark/benchmark.h>

#include <string>

#include "BenchmarkSupport.h"
#include "FailOnErrorMain.h"
#include "RealMailCorpus.h"
#include "util/tagging/SpamTaggerImpl.h"

namespace {

std::size_t taggedSize(const util::tagging::SpamTagger& tagger, std::string_view message) {
    std::size_t size = 0;
    for (const std::string_view piece :
         util::tagging::splicedPieces(message, tagger.spamMarks(message))) {
        size += piece.size();
    }
    return size;
}

void BM_TagRealMail(benchmark::State& state) {
    const auto& corpus = tools::bench::RealMailCorpus::get();
    if (!corpus.requireFor(state)) {
        return;
    }
    const util::tagging::SpamTaggerImpl tagger;
    std::size_t next = 0;
    std::int64_t bytes = 0;
    tools::bench::timeIterations(state, [&] {
        const std::string& message = corpus.messages()[next].bytes;
        next = (next + 1) % corpus.messages().size();
        benchmark::DoNotOptimize(taggedSize(tagger, message));
        bytes += static_cast<std::int64_t>(message.size());
        return true;
    });
    state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_TagRealMail)->Unit(benchmark::kMicrosecond);

void BM_TagBySize(benchmark::State& state) {
    std::string message =
        "From: a@example.org\r\nTo: b@example.net\r\nSubject: an offer\r\nDate: Sat, 12 Dec 2026 "
        "10:00:00 +0000\r\n\r\n";
    while (message.size() < static_cast<std::size_t>(state.range(0))) {
        message += "a line of the body that goes on for a while, as lines do\r\n";
    }
    const util::tagging::SpamTaggerImpl tagger;
    tools::bench::timeIterations(state, [&] {
        benchmark::DoNotOptimize(taggedSize(tagger, message));
        return true;
    });
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(message.size()));
}
BENCHMARK(BM_TagBySize)->Apply(tools::bench::messageSizes);

}  // namespace

int main(int argc, char** argv) { return tools::bench::runBenchmarksFailingOnError(argc, argv); }

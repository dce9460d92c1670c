#pragma once

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace tools::bench {

struct LabelledMessage {
    bool spam;
    std::string bytes;
};

/// The real-mail corpus in its fixed order, read once from the folder
/// ZS_CORPUS_DATA (what tools/bench/fetch-corpus.sh prints) and the order
/// file ZS_CORPUS_ORDER.
class RealMailCorpus {
public:
    /// The corpus, read on first use.
    static const RealMailCorpus& get();

    /// The messages; empty when the corpus could not be read.
    const std::vector<LabelledMessage>& messages() const { return _messages; }

    /// True when the messages are there; otherwise fails the benchmark of
    /// `state` with the reason, so that a run without real mail never passes
    /// for a measurement.
    bool requireFor(benchmark::State& state) const;

private:
    RealMailCorpus();

    std::vector<LabelledMessage> _messages;
    std::string _problem;
};

}  // namespace tools::bench

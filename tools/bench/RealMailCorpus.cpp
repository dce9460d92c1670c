/*
 * Reads the labelled real-mail corpus once per process into a function-local static. The
 * constructor reads the two environment variables, parses the order file and loads each listed
 * file. Instead of throwing, it records a reason in _problem. requireFor turns that reason into a
 * failed benchmark, so callers check it before using messages().
 */
#include "RealMailCorpus.h"

#include <cstdlib>

#include "corpus/CorpusOrder.h"
#include "exceptions/Exception.h"
#include "io/file/FileHelper.h"

namespace tools::bench {

const RealMailCorpus& RealMailCorpus::get() {
    static const RealMailCorpus corpus;
    return corpus;
}

RealMailCorpus::RealMailCorpus() {
    const char* data = std::getenv("ZS_CORPUS_DATA");
    const char* order = std::getenv("ZS_CORPUS_ORDER");
    if (data == nullptr || order == nullptr) {
        _problem =
            "no real mail: set ZS_CORPUS_DATA to the folder tools/bench/fetch-corpus.sh prints and "
            "ZS_CORPUS_ORDER to the corpus order (../shared/corpus-order.tsv)";
        return;
    }
    try {
        for (const corpus::CorpusEntry& entry : corpus::readCorpusOrder(order)) {
            _messages.push_back(
                {entry.spam, io::file::FileHelper::loadFile(std::string(data) + "/" + entry.path, 0)});
        }
    } catch (const exceptions::Exception& exception) {
        // A partly read corpus is dropped, so messages() is empty whenever _problem is set.
        _messages.clear();
        _problem = "the real mail cannot be read: " + exception.getMessage();
    }
    // An order file with only empty lines reads without error, but it still gets a reason here.
    if (_problem.empty() && _messages.empty()) {
        _problem = std::string("the corpus order ") + order + " lists no message";
    }
}

bool RealMailCorpus::requireFor(benchmark::State& state) const {
    if (!_problem.empty()) {
        state.SkipWithError(_problem.c_str());
        return false;
    }
    return true;
}

}  // namespace tools::bench

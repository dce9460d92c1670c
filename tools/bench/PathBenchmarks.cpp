// Time of the whole classification path for one request (buffer, mail
// parsing, attachments emptied, written out, tokenised, analysed, verdict)
// for messages of about 5 KB, 100 KB and 5 MB, reported as p50 and p99 over
// the iterations. The stores are trained on the first half of the real-mail
// corpus (ZS_CORPUS_DATA and ZS_CORPUS_ORDER); without it, or when a request
// gets no verdict, the benchmark fails instead of timing a failure.
#include <benchmark/benchmark.h>

#include <random>

#include "BenchmarkSupport.h"
#include "FailOnErrorMain.h"
#include "RealMailCorpus.h"
#include "exceptions/AssertionReporter.h"
#include "exceptions/AssertionReporterScope.h"
#include "io/file/AbsentFileLoader.h"
#include "io/file/FileSaverImpl.h"
#include "products/zezuridozu/gui/ClassificationPathImpl.h"
#include "products/zezuridozu/gui/ClassificationRequestHandlerImpl.h"
#include "support/RequestBuffer.h"
#include "util/database/RawDatabaseReaderImpl.h"
#include "util/database/RawDatabaseWriterImpl.h"
#include "util/spam/BayersianSpamAnalyserImpl.h"
#include "util/spam/GrahamEvidenceFinderImpl.h"
#include "util/spam/MessageTokenizerImpl.h"
#include "util/spam/SpamConstants.h"
#include "util/spam/SpamTokenDatabasesImpl.h"
#include "util/spam/SpamTokensImpl.h"

namespace {

using namespace products::zezuridozu::gui;

class NeverAsked : public TrainingPresenter {
public:
    bool askUser(windows::com::message::Message&, double, WindowHandle) override { return false; }
};

/// Keeps the first failure the path reports: an exception the request
/// handler caught, or a failed assertion.
class FirstFailure : public windows::window::ExceptionReporter,
                     public windows::window::CatchAllReporter,
                     public exceptions::AssertionReporter {
public:
    void reportException(const exceptions::Exception& exception,
                         const exceptions::CodeLocation&) override {
        note(exception.getMessage());
    }
    void reportCatchAll(const exceptions::CodeLocation&) override {
        note("an exception that is none of ours");
    }
    void report(const std::string& text) override { note(text); }
    std::string getContactAddress() const override { return {}; }

    /// What went wrong first; empty while nothing did.
    const std::string& text() const { return _text; }

private:
    void note(const std::string& text) {
        if (_text.empty()) {
            _text = text.empty() ? "a failure without a message" : text;
        }
    }

    std::string _text;
};

/// The engine and the request handler, trained once for all sizes on the
/// first half of the corpus.
struct Path {
    explicit Path(const std::vector<tools::bench::LabelledMessage>& corpus) {
        for (std::size_t i = 0; i < corpus.size() / 2; ++i) {
            databases.train(path.tokenizeMessage(corpus[i].bytes), corpus[i].spam);
        }
    }

    io::file::AbsentFileLoader noFiles;
    io::file::FileSaverImpl saver;
    util::database::RawDatabaseReaderImpl reader;
    util::database::RawDatabaseWriterImpl writer;
    util::spam::MessageTokenizerImpl tokenizer;
    util::spam::SpamTokensImpl good{"good.dat", noFiles, saver, reader, writer};
    util::spam::SpamTokensImpl spam{"spam.dat", noFiles, saver, reader, writer};
    util::spam::SpamTokenDatabasesImpl databases{good, spam};
    util::spam::GrahamEvidenceFinderImpl finder{databases, util::spam::ROBINSON_STRENGTH,
                                                util::spam::ROBINSON_ASSUMED_PROBABILITY};
    util::spam::BayersianSpamAnalyserImpl analyser{finder};
    NeverAsked presenter;
    FirstFailure failure;
    exceptions::AssertionReporterScope assertions{failure};
    ClassificationPathImpl path{tokenizer, databases, analyser, presenter};
    ClassificationRequestHandlerImpl handler{path, failure, failure};
};

Path& trainedPath() {
    static Path path(tools::bench::RealMailCorpus::get().messages());
    return path;
}

/// A request buffer for a multipart message of about `size` bytes: half
/// plain text of varied words, half a base64 attachment.
std::string requestOfSize(std::size_t size) {
    std::mt19937 random(7);
    const char* words[] = {"meeting", "project", "free", "offer",  "Monday", "report",   "click",
                           "here",    "the",     "and",  "budget", "winner", "schedule", "price!"};
    std::string text;
    while (text.size() < size / 2) {
        text += words[random() % std::size(words)];
        text += text.size() % 70 < 8 ? "\r\n" : " ";
    }
    std::string attachment;
    const char* base64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    while (attachment.size() < size / 2) {
        for (int i = 0; i < 76; ++i) {
            attachment += base64[random() % 64];
        }
        attachment += "\r\n";
    }
    const std::string message =
        "From: Sender <sender@example.org>\r\nTo: you@example.org\r\nSubject: report\r\n"
        "MIME-Version: 1.0\r\nContent-Type: multipart/mixed; boundary=\"b1\"\r\n\r\n"
        "--b1\r\nContent-Type: text/plain\r\n\r\n" +
        text +
        "\r\n--b1\r\nContent-Type: application/octet-stream; name=\"data.bin\"\r\n"
        "Content-Transfer-Encoding: base64\r\nContent-Disposition: attachment\r\n\r\n" +
        attachment + "--b1--\r\n";
    return tests::support::requestBuffer(message);
}

void BM_ClassificationPath(benchmark::State& state) {
    if (!tools::bench::RealMailCorpus::get().requireFor(state)) {
        return;
    }
    Path& path = trainedPath();
    const std::string buffer = requestOfSize(static_cast<std::size_t>(state.range(0)));
    const CopyDataStruct request{0, static_cast<std::uint32_t>(buffer.size()), buffer.data()};
    const ClassificationSettings settings{TRAINING_MODE_OFF, 1};
    tools::bench::timeIterations(state, [&] {
        const auto outcome = path.handler.handleRequest(&request, settings, 0);
        if (!outcome || !path.failure.text().empty()) {
            const std::string failure = path.failure.text().empty()
                                            ? std::string("the request got no verdict")
                                            : path.failure.text();
            state.SkipWithError(("the classification path failed: " + failure).c_str());
            return false;
        }
        return true;
    });
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(buffer.size()));
}
BENCHMARK(BM_ClassificationPath)->Apply(tools::bench::messageSizes);

}  // namespace

int main(int argc, char** argv) { return tools::bench::runBenchmarksFailingOnError(argc, argv); }

// Time of the whole classification path for one request (buffer, mail
// parsing, attachments emptied, written out, tokenised, analysed, verdict)
// for messages of about 5 KB, 100 KB and 5 MB, reported as p50 and p99 over
// the iterations. The stores are trained on the first half of the real-mail
// corpus when ZS_CORPUS_DATA and ZS_CORPUS_ORDER are set, else on a few
// synthetic messages.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <random>

#include "BenchmarkSupport.h"
#include "io/file/AbsentFileLoader.h"
#include "io/file/FileHelper.h"
#include "io/file/FileSaverImpl.h"
#include "products/zezuridozu/gui/ClassificationPathImpl.h"
#include "products/zezuridozu/gui/ClassificationRequestHandlerImpl.h"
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

/// The engine and the request handler, trained once for all sizes.
struct Path {
    Path() {
        const char* data = std::getenv("ZS_CORPUS_DATA");
        const char* order = std::getenv("ZS_CORPUS_ORDER");
        std::ifstream list(order != nullptr ? order : "");
        std::vector<std::string> lines;
        for (std::string line; std::getline(list, line);) {
            lines.push_back(line);
        }
        for (std::size_t i = 0; data != nullptr && i < lines.size() / 2; ++i) {
            const std::size_t tab = lines[i].find('\t');
            const std::size_t second = lines[i].find('\t', tab + 1);
            const std::string bytes = io::file::FileHelper::loadFile(
                std::string(data) + "/" + lines[i].substr(second + 1), 0);
            databases.train(path.tokenizeMessage(bytes), lines[i].compare(tab + 1, 4, "spam") == 0);
        }
        if (!databases.isReady()) {
            databases.train(path.tokenizeMessage("Subject: meeting\n\nagenda for monday\n"), false);
            databases.train(path.tokenizeMessage("Subject: cash\n\nclaim your prize now!!!\n"),
                            true);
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
    tools::bench::IgnoredReports reports;
    ClassificationPathImpl path{tokenizer, databases, analyser, presenter};
    ClassificationRequestHandlerImpl handler{path, reports, reports};
};

Path& trainedPath() {
    static Path path;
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
    std::string buffer;
    for (int shift = 0; shift < 32; shift += 8) {
        buffer.push_back(static_cast<char>((message.size() >> shift) & 0xFF));
    }
    return buffer + message;
}

void BM_ClassificationPath(benchmark::State& state) {
    Path& path = trainedPath();
    const std::string buffer = requestOfSize(static_cast<std::size_t>(state.range(0)));
    const CopyDataStruct request{0, static_cast<std::uint32_t>(buffer.size()), buffer.data()};
    const ClassificationSettings settings{TRAINING_MODE_OFF, 1};
    tools::bench::timeIterations(state, [&] {
        benchmark::DoNotOptimize(path.handler.handleRequest(&request, settings, 0));
        return true;
    });
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(buffer.size()));
}
BENCHMARK(BM_ClassificationPath)->Apply(tools::bench::messageSizes);

}  // namespace

BENCHMARK_MAIN();

// Feeds arbitrary bytes as a classification request buffer through the whole
// path: record reader, mail parser, attachment emptying, writing out,
// tokenizer, analyser, the training dialog's reads and the training.
#include <cstddef>
#include <cstdint>
#include <string>

#include "SilentAssertionReporter.h"
#include "io/file/AbsentFileLoader.h"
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

/// Reads the message as the training dialog does, then answers by its length.
class ReadingPresenter : public TrainingPresenter {
public:
    // Reading every field makes the message parse its content the way the real dialog does, and
    // basing the answer on the data sends inputs down both training branches.
    bool askUser(windows::com::message::Message& message, double, WindowHandle) override {
        message.setAutoGenerateTextBody(true);
        const std::size_t shown = message.getTo().size() + message.getFrom().size() +
                                  message.getSubject().size() + message.getTextBody().size() +
                                  message.getAttachmentNames().size();
        // An odd total answers yes: with 3 + 4 + 0 + 0 + 0 characters, 7 is odd, so the message is
        // trained as spam.
        return shown % 2 == 1;
    }
};

// Discards every report, so an exception the handler catches and reports does not end the run.
class Reporters : public windows::window::ExceptionReporter,
                  public windows::window::CatchAllReporter {
public:
    void reportException(const exceptions::Exception&, const exceptions::CodeLocation&) override {}
    void reportCatchAll(const exceptions::CodeLocation&) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Static, so it is built once and kept for all inputs.
    static tests::fuzz::SilentAssertionReporter silent;

    // A fresh engine per input keeps the stores from growing over the run.
    io::file::AbsentFileLoader noFiles;
    io::file::FileSaverImpl saver;
    util::database::RawDatabaseReaderImpl reader;
    util::database::RawDatabaseWriterImpl writer;
    util::spam::MessageTokenizerImpl tokenizer;
    util::spam::SpamTokensImpl good("good.dat", noFiles, saver, reader, writer);
    util::spam::SpamTokensImpl spam("spam.dat", noFiles, saver, reader, writer);
    util::spam::SpamTokenDatabasesImpl databases(good, spam);
    // One good and one spam message give both stores counts, and give the header tokens evidence
    // on both sides, before any input is classified.
    databases.train({"meeting", "Subject:", "From:"}, false);
    databases.train({"cheap", "Subject:", "From:"}, true);
    util::spam::GrahamEvidenceFinderImpl finder(databases, util::spam::ROBINSON_STRENGTH,
                                                util::spam::ROBINSON_ASSUMED_PROBABILITY);
    util::spam::BayersianSpamAnalyserImpl analyser(finder);
    ReadingPresenter presenter;
    Reporters reporters;
    // The handler reaches the tokenizer, stores, analyser and presenter only through this path.
    ClassificationPathImpl path(tokenizer, databases, analyser, presenter);
    ClassificationRequestHandlerImpl handler(path, reporters, reporters);

    // The fuzz bytes are the block itself: dwData 0, cbData the input size cut to 32 bits, lpData
    // the raw bytes.
    const CopyDataStruct request{0, static_cast<std::uint32_t>(size), data};
    // With training mode set to always, inputs that parse can reach the presenter's reads and the
    // training.
    handler.handleRequest(&request, {TRAINING_MODE_ALWAYS, 1}, 1);
    // Returning 0 keeps every input in the run.
    return 0;
}

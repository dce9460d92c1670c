/*
 * Runs one message through classification. filter reads up to one byte past the size limit; a
 * message larger than the limit is streamed straight through unasked. Any other message is sent to
 * the main window without its envelope line, and the whole input is then written back, with the
 * tagger's insertions spliced in only on a spam verdict. judge turns the window's reply into an
 * outcome, and streamFailure turns a failed read or write into one that names the failing side and
 * the errno text.
 */
#include "PipeFilterImpl.h"

#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "DescriptorStreams.h"
#include "products/zezuridozu/gui/ClassificationOutcome.h"
#include "util/tagging/MailEnvelope.h"
#include "windows/window/channel/ClassificationRequest.h"
#include "windows/window/channel/RuntimeFolder.h"

namespace tools::pipe {

namespace {

using windows::window::channel::ClientReply;
using windows::window::channel::ReplyKind;

std::string reason(int error) { return std::error_code(error, std::generic_category()).message(); }

/// The outcome of a stream that failed, or nothing when it went well.
PipeOutcome streamFailure(const StreamResult& result) {
    if (result.side == StreamResult::Side::Input) {
        return {PipeVerdict::InputFailed,
                "cannot read the message from standard input (" + reason(result.error) + ")"};
    }
    // Any side other than Input is reported as output, so this must only be given a failed result.
    return {PipeVerdict::OutputFailed,
            "cannot write the message to standard output (" + reason(result.error) + ")"};
}

PipeOutcome judge(const ClientReply& reply) {
    using products::zezuridozu::gui::REPLY_NOT_SPAM;
    using products::zezuridozu::gui::REPLY_SPAM;
    // Any reply kind other than Answered, NoProgram for one, lets the message pass unchanged and
    // gives the client's detail as the reason.
    if (reply.kind != ReplyKind::Answered) {
        return {PipeVerdict::NoVerdict,
                "no verdict, the message passes unchanged: " + reply.detail};
    }
    if (reply.result == REPLY_SPAM) {
        return {PipeVerdict::Spam, {}};
    }
    if (reply.result == REPLY_NOT_SPAM) {
        return {PipeVerdict::NotSpam, {}};
    }
    // An answer that is neither the spam nor the not-spam code still counts as no verdict, and the
    // number is quoted in the detail.
    return {PipeVerdict::NoVerdict,
            "no verdict, the message passes unchanged: the program answered " +
                std::to_string(reply.result) + "."};
}

/// Passes a message too large to ask about: what was read, then the rest.
PipeOutcome passUnasked(const std::string& read, int input, int output) {
    // The bytes already read go out first, then copyRest streams the rest in chunks, so memory
    // stays near the size limit whatever the message size.
    StreamResult passed = writeAll(output, {read});
    if (passed.ok()) {
        passed = copyRest(input, output);
    }
    if (!passed.ok()) {
        return streamFailure(passed);
    }
    return {PipeVerdict::NoVerdict, "no verdict, the message passes unchanged: it is larger than " +
                                        std::to_string(PipeFilterImpl::MAX_MESSAGE_BYTES) +
                                        " bytes."};
}

}  // namespace

PipeFilterImpl::PipeFilterImpl(windows::window::channel::MessageClient& client,
                               const util::tagging::SpamTagger& tagger)
    : _client(client), _tagger(tagger) {}

PipeOutcome PipeFilterImpl::filter(int input, int output) {
    std::string message;
    // Asking for one byte more than the limit tells a message of exactly MAX_MESSAGE_BYTES apart
    // from a larger one without reading any further.
    if (const StreamResult read = readUpTo(input, message, MAX_MESSAGE_BYTES + 1); !read.ok()) {
        return streamFailure(read);
    }
    if (message.size() > MAX_MESSAGE_BYTES) {
        return passUnasked(message, input, output);
    }
    const std::string_view whole(message);
    const std::string block = windows::window::channel::classificationBlock(
        whole.substr(util::tagging::envelopeLength(whole)));
    const PipeOutcome outcome = judge(_client.sendCopyData(
        windows::window::channel::RuntimeFolder::MAIN_WINDOW, 0, CLASSIFY_REQUEST, block.data(),
        static_cast<std::uint32_t>(block.size())));
    const std::vector<util::tagging::TagInsertion> marks =
        outcome.verdict == PipeVerdict::Spam ? _tagger.spamMarks(whole)
                                             : std::vector<util::tagging::TagInsertion>();
    // The output is written whatever the reply was, so every message that was read whole is passed
    // on. A failed write replaces the verdict, and a spam verdict never reaches the caller unless
    // the tagged message went out in full.
    if (const StreamResult written = writeAll(output, util::tagging::splicedPieces(whole, marks));
        !written.ok()) {
        return streamFailure(written);
    }
    return outcome;
}

}  // namespace tools::pipe

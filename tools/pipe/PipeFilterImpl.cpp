#include "PipeFilterImpl.h"

#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "DescriptorStreams.h"
#include "products/zezuridozu/gui/ClassificationOutcome.h"
#include "windows/window/channel/ClassificationRequest.h"
#include "windows/window/channel/RuntimeFolder.h"

namespace tools::pipe {

namespace {

using windows::window::channel::ClientReply;
using windows::window::channel::ReplyKind;

constexpr std::string_view MBOX_FROM = "From ";

std::string reason(int error) { return std::error_code(error, std::generic_category()).message(); }

/// The outcome of a stream that failed, or nothing when it went well.
PipeOutcome streamFailure(const StreamResult& result) {
    if (result.side == StreamResult::Side::Input) {
        return {PipeVerdict::InputFailed,
                "cannot read the message from standard input (" + reason(result.error) + ")"};
    }
    return {PipeVerdict::OutputFailed,
            "cannot write the message to standard output (" + reason(result.error) + ")"};
}

/// The message as the mail server sent it: without the mbox envelope line.
std::string_view withoutEnvelope(std::string_view input) {
    if (!input.starts_with(MBOX_FROM)) {
        return input;
    }
    const std::size_t feed = input.find('\n');
    return feed == std::string_view::npos ? std::string_view() : input.substr(feed + 1);
}

PipeOutcome judge(const ClientReply& reply) {
    using products::zezuridozu::gui::REPLY_NOT_SPAM;
    using products::zezuridozu::gui::REPLY_SPAM;
    if (reply.kind != ReplyKind::Answered) {
        return {PipeVerdict::NoVerdict, "no verdict, the message passes unchanged: " + reply.detail};
    }
    if (reply.result == REPLY_SPAM) {
        return {PipeVerdict::Spam, {}};
    }
    if (reply.result == REPLY_NOT_SPAM) {
        return {PipeVerdict::NotSpam, {}};
    }
    return {PipeVerdict::NoVerdict, "no verdict, the message passes unchanged: the program answered " +
                                        std::to_string(reply.result) + "."};
}

}  // namespace

PipeFilterImpl::PipeFilterImpl(windows::window::channel::MessageClient& client,
                               const util::tagging::SpamTagger& tagger)
    : _client(client), _tagger(tagger) {}

PipeOutcome PipeFilterImpl::filter(int input, int output) {
    std::string message;
    if (const StreamResult read = readUpTo(input, message, MAX_MESSAGE_BYTES + 1); !read.ok()) {
        return streamFailure(read);
    }
    if (message.size() > MAX_MESSAGE_BYTES) {
        StreamResult passed = writeAll(output, {message});
        if (passed.ok()) {
            passed = copyRest(input, output);
        }
        if (!passed.ok()) {
            return streamFailure(passed);
        }
        return {PipeVerdict::NoVerdict, "no verdict, the message passes unchanged: it is larger than " +
                                            std::to_string(MAX_MESSAGE_BYTES) + " bytes."};
    }

    const std::string block =
        windows::window::channel::classificationBlock(withoutEnvelope(message));
    const PipeOutcome outcome = judge(_client.sendCopyData(
        windows::window::channel::RuntimeFolder::MAIN_WINDOW, 0, CLASSIFY_REQUEST, block.data(),
        static_cast<std::uint32_t>(block.size())));

    std::vector<std::string_view> pieces;
    const std::string_view whole(message);
    std::vector<util::tagging::TagInsertion> marks;
    if (outcome.verdict == PipeVerdict::Spam) {
        marks = _tagger.spamMarks(whole);
    }
    std::size_t copied = 0;
    for (const util::tagging::TagInsertion& mark : marks) {
        pieces.push_back(whole.substr(copied, mark.offset - copied));
        pieces.push_back(mark.text);
        copied = mark.offset;
    }
    pieces.push_back(whole.substr(copied));
    if (const StreamResult written = writeAll(output, pieces); !written.ok()) {
        return streamFailure(written);
    }
    return outcome;
}

}  // namespace tools::pipe

/*
 * Asks the program's main window about a message and maps its reply to a Verdict. Any failure
 * gives Verdict::None, and _failing keeps a run of failures to one log line.
 */
#include "products/zezuridozu/filter/WindowVerdictSource.h"

#include <string>
#include <utility>

#include "products/zezuridozu/gui/ClassificationOutcome.h"
#include "windows/window/channel/ClassificationRequest.h"
#include "windows/window/channel/RuntimeFolder.h"

namespace products::zezuridozu::filter {

Verdict WindowVerdictSource::judge(std::string_view message) {
    using products::zezuridozu::gui::REPLY_NOT_SPAM;
    using products::zezuridozu::gui::REPLY_SPAM;
    using windows::window::channel::ReplyKind;
    // Checked before building the block, so a message over the limit never reaches the program.
    if (message.size() > windows::window::channel::MAX_CLASSIFIED_MESSAGE_BYTES) {
        _log.say("a message of " + std::to_string(message.size()) +
                 " bytes is too large to ask about; it passes untagged");
        return Verdict::None;
    }
    const std::string block = windows::window::channel::classificationBlock(message);
    const windows::window::channel::ClientReply reply = _client.sendCopyData(
        windows::window::channel::RuntimeFolder::MAIN_WINDOW, 0,
        windows::window::channel::CLASSIFY_REQUEST, block.data(),
        static_cast<std::uint32_t>(block.size()));
    // The reply's detail gives the reason for the log line.
    if (reply.kind != ReplyKind::Answered) {
        noVerdict(reply.detail);
        return Verdict::None;
    }
    // Only 2 and 1 are verdicts; any other result counts as no answer.
    if (reply.result != REPLY_SPAM && reply.result != REPLY_NOT_SPAM) {
        noVerdict("the program answered " + std::to_string(reply.result));
        return Verdict::None;
    }
    {
        // A verdict clears _failing, so the next failure is logged again.
        const std::lock_guard lock(_mutex);
        _failing = false;
    }
    return reply.result == REPLY_SPAM ? Verdict::Spam : Verdict::NotSpam;
}

// Example: fail, fail, verdict, fail logs on the first and fourth request only.
void WindowVerdictSource::noVerdict(const std::string& why) {
    {
        const std::lock_guard lock(_mutex);
        // exchange returns the old value: true means this run of failures was already logged.
        if (std::exchange(_failing, true)) {
            return;
        }
    }
    // Logged outside _mutex, so a slow log holds up no other thread's judge.
    _log.say("no verdict, mail passes untagged until the program answers again: " + why);
}

}  // namespace products::zezuridozu::filter

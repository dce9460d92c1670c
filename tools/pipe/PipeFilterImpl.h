#pragma once

#include <cstddef>
#include <cstdint>

#include "PipeFilter.h"
#include "util/tagging/SpamTagger.h"
#include "windows/window/channel/ClassificationRequest.h"
#include "windows/window/channel/MessageClient.h"

namespace tools::pipe {

/// PipeFilter through a MessageClient to the main window's socket; the
/// client and the tagger are not owned.
///
/// The request carries the message without an mbox "From " line (the
/// envelope of the local delivery, not part of the mail); the output keeps
/// it. A message larger than MAX_MESSAGE_BYTES is not held in memory nor
/// asked about: it streams through unchanged with no verdict.
class PipeFilterImpl : public PipeFilter {
public:
    /// dwData of a classification request.
    static constexpr std::uint64_t CLASSIFY_REQUEST = windows::window::channel::CLASSIFY_REQUEST;
    /// The largest message the window takes: its block is the message after
    /// a 32-bit length.
    static constexpr std::size_t MAX_MESSAGE_BYTES =
        windows::window::channel::MAX_CLASSIFIED_MESSAGE_BYTES;

    PipeFilterImpl(windows::window::channel::MessageClient& client,
                   const util::tagging::SpamTagger& tagger);

    PipeFilterImpl(const PipeFilterImpl&) = delete;
    PipeFilterImpl& operator=(const PipeFilterImpl&) = delete;

    PipeOutcome filter(int input, int output) override;

private:
    windows::window::channel::MessageClient& _client;
    const util::tagging::SpamTagger& _tagger;
};

}  // namespace tools::pipe

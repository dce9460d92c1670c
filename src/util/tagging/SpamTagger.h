#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace util::tagging {

/// Text that goes into a message before the byte at `offset` (or at its end
/// when `offset` is its size).
struct TagInsertion {
    std::size_t offset = 0;
    std::string text;

    bool operator==(const TagInsertion&) const = default;
};

/// Marks a message the program called spam so that a reader and the user's
/// own mail rules can see it: the Subject gets a prefix, and the header block
/// gets "X-Spam-Flag: YES" and "X-Spam-Status: Yes". Only text is added;
/// every byte of the message stays where it was, so a caller that streams
/// the message (the POP3 proxy, which dot-stuffs as it writes) can splice the
/// insertions in without building the whole tagged message.
class SpamTagger {
public:
    virtual ~SpamTagger();

    /// The insertions that mark `message` (raw bytes, CR LF or LF, an mbox
    /// "From " line first or not) as spam, in ascending order of offset.
    /// Empty when the message carries every mark already: tagging twice is
    /// tagging once. Never throws but for lack of memory.
    virtual std::vector<TagInsertion> spamMarks(std::string_view message) const = 0;
};

/// `message` with `insertions` (in ascending order of offset) put in, as
/// consecutive pieces borrowed from both, for a writer that should not copy
/// a large message; they live as long as the message and the insertions.
std::vector<std::string_view> splicedPieces(std::string_view message,
                                            const std::vector<TagInsertion>& insertions);

/// `message` with `insertions` (in ascending order of offset) put in.
std::string applyInsertions(std::string_view message, const std::vector<TagInsertion>& insertions);

}  // namespace util::tagging

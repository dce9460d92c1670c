/*
 * Splices insertions into a message: splicedPieces alternates message slices with insertion texts,
 * and applyInsertions concatenates those pieces into one string.
 */
#include "util/tagging/SpamTagger.h"

namespace util::tagging {

SpamTagger::~SpamTagger() = default;

std::vector<std::string_view> splicedPieces(std::string_view message,
                                            const std::vector<TagInsertion>& insertions) {
    std::vector<std::string_view> pieces;
    std::size_t copied = 0;
    for (const TagInsertion& insertion : insertions) {
        // The offsets must ascend and stay within the message. Example: "abc" with "X" at offset 1
        // gives "a", "X", "bc"; an insertion at offset 3 leaves a final empty slice.
        pieces.push_back(message.substr(copied, insertion.offset - copied));
        pieces.push_back(insertion.text);
        copied = insertion.offset;
    }
    pieces.push_back(message.substr(copied));
    return pieces;
}

std::string applyInsertions(std::string_view message, const std::vector<TagInsertion>& insertions) {
    std::string tagged;
    for (const std::string_view piece : splicedPieces(message, insertions)) {
        tagged.append(piece);
    }
    return tagged;
}

}  // namespace util::tagging

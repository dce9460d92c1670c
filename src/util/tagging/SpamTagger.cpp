#include "util/tagging/SpamTagger.h"

namespace util::tagging {

SpamTagger::~SpamTagger() = default;

std::string applyInsertions(std::string_view message, const std::vector<TagInsertion>& insertions) {
    std::size_t added = 0;
    for (const TagInsertion& insertion : insertions) {
        added += insertion.text.size();
    }
    std::string tagged;
    tagged.reserve(message.size() + added);
    std::size_t copied = 0;
    for (const TagInsertion& insertion : insertions) {
        tagged.append(message.substr(copied, insertion.offset - copied));
        tagged.append(insertion.text);
        copied = insertion.offset;
    }
    tagged.append(message.substr(copied));
    return tagged;
}

}  // namespace util::tagging

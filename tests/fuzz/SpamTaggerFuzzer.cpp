// Feeds arbitrary bytes to the spam tagger as a message. Its marks come in
// order of offset inside the message; taking the inserted text out again
// gives back the message byte for byte; and a tagged message gets no mark
// a second time.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "util/tagging/SpamTaggerImpl.h"

using namespace util::tagging;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view message(reinterpret_cast<const char*>(data), size);
    const SpamTaggerImpl tagger;
    const auto marks = tagger.spamMarks(message);
    std::size_t previous = 0;
    for (const TagInsertion& mark : marks) {
        if (mark.offset < previous || mark.offset > size || mark.text.empty()) {
            std::abort();
        }
        previous = mark.offset;
    }
    const std::string tagged = applyInsertions(message, marks);
    std::string restored;
    std::size_t at = 0;
    std::size_t copied = 0;
    for (const TagInsertion& mark : marks) {
        const std::size_t start = mark.offset + at;
        restored.append(tagged, copied, start - copied);
        copied = start + mark.text.size();
        at += mark.text.size();
    }
    restored.append(tagged, copied);
    if (restored != message || !tagger.spamMarks(tagged).empty()) {
        std::abort();
    }
    return 0;
}

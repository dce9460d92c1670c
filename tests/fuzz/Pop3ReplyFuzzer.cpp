// Feeds arbitrary bytes to the POP3 proxy's readers of foreign text: as the
// body of a server's multi-line reply, and as filter.cfg. A tagged reply,
// with its doubled dots taken out, is the tagged message byte for byte, and
// keeps every byte the server sent; a settings text parses or is refused
// with a FilterSettingsException, nothing else.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "products/zezuridozu/filter/DotStuffing.h"
#include "products/zezuridozu/filter/FilterSettings.h"
#include "util/tagging/SpamTaggerImpl.h"

using namespace products::zezuridozu::filter;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    const UnstuffedMessage unstuffed = unstuff(body);
    const util::tagging::SpamTaggerImpl tagger;
    const auto marks = tagger.spamMarks(unstuffed.message);
    const std::string tagged = insertStuffed(body, unstuffed, marks);
    if (unstuff(tagged).message != util::tagging::applyInsertions(unstuffed.message, marks)) {
        std::abort();
    }
    std::size_t added = 0;
    for (const util::tagging::TagInsertion& mark : marks) {
        added += mark.text.size();
    }
    if (tagged.size() != body.size() + added) {
        std::abort();
    }
    try {
        parseFilterSettings(body);
    } catch (const FilterSettingsException&) {
    }
    return 0;
}

/*
 * Maps a SpamCategory to its lowercase name; Uncertain, and any value outside the enumerators,
 * gives "uncertain".
 */
#include "util/spam/SpamCategory.h"

namespace util::spam {

const char* spamCategoryName(SpamCategory category) {
    switch (category) {
        case SpamCategory::Spam:
            return "spam";
        case SpamCategory::Good:
            return "good";
        case SpamCategory::Uncertain:
            break;
    }
    return "uncertain";
}

}  // namespace util::spam

#pragma once

namespace util::spam {

/// What a probability says about a message.
enum class SpamCategory { Spam, Good, Uncertain };

/// "spam", "good" or "uncertain".
const char* spamCategoryName(SpamCategory category);

}  // namespace util::spam

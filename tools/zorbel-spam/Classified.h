#pragma once

#include <optional>
#include <string>

#include "Judgement.h"

namespace tools {

/// One message's judgement, or why it could not be judged.
struct Classified {
    Judgement judgement{};
    std::optional<std::string> failure;
};

}  // namespace tools

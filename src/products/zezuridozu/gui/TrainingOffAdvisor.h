#pragma once

#include <cstdint>
#include <string>

#include "products/zezuridozu/gui/WindowHandle.h"

namespace products::zezuridozu::gui {

/// Knows whether the filter has learnt enough to offer switching training
/// off, and asks the user.
class TrainingOffAdvisor {
public:
    virtual ~TrainingOffAdvisor();

    /// Whether both stores held at least 100 messages at the last evaluate
    /// (or at start-up).
    virtual bool isTrainingMature() const = 0;

    /// Sets and returns the maturity flag: both counts at least 100.
    virtual bool evaluate(std::uint32_t goodMessages, std::uint32_t spamMessages) = 0;

    /// Shows the message dialog captioned "Filter Development" with `text`
    /// and a checkbox labelled `question`; true only when the user accepted
    /// the dialog with the checkbox ticked.
    virtual bool askToTurnTrainingOff(const std::string& text, const std::string& question,
                                      bool initiallyTicked, WindowHandle parent) = 0;
};

}  // namespace products::zezuridozu::gui

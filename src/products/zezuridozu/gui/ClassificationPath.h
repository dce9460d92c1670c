#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "products/zezuridozu/gui/ClassificationOutcome.h"
#include "products/zezuridozu/gui/TrainingModes.h"
#include "products/zezuridozu/gui/WindowHandle.h"

namespace products::zezuridozu::gui {

/// Judges one message and, as the training mode says, lets the user train
/// the filter with it.
class ClassificationPath {
public:
    virtual ~ClassificationPath();

    /// The tokens the path judges a message by: the message parsed, its
    /// attachments cut to their headers, written out again and tokenised.
    /// Throws windows::com::message::MessageException when the message
    /// cannot be written out.
    virtual std::vector<std::string> tokenizeMessage(std::string_view messageBytes) const = 0;

    /// Probability (0.5 while a store is empty), category by the thresholds
    /// of the store sizes and sensitivity; the training dialog for every
    /// message in mode 0 and for uncertain ones in mode 1, whose answer
    /// trains one store and is the verdict; otherwise the verdict is spam
    /// exactly when the category is. Exceptions of the message, the dialog
    /// or the stores go to the caller.
    virtual ClassificationOutcome classify(std::string_view messageBytes,
                                           const ClassificationSettings& settings,
                                           WindowHandle parent) = 0;
};

}  // namespace products::zezuridozu::gui

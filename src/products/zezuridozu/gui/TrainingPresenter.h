#pragma once

#include "products/zezuridozu/gui/WindowHandle.h"
#include "windows/com/message/Message.h"

namespace products::zezuridozu::gui {

/// Asks the user whether one message is spam (the training dialog).
class TrainingPresenter {
public:
    virtual ~TrainingPresenter();

    /// Shows `message` with `spamProbability` as the filter's opinion (a
    /// display value that may leave 0 to 1) over `parent`, and returns true
    /// when the user calls it spam. Closing the dialog, or failing to show
    /// it, answers false. Failures reading the message propagate.
    virtual bool askUser(windows::com::message::Message& message, double spamProbability,
                         WindowHandle parent) = 0;
};

}  // namespace products::zezuridozu::gui

#pragma once

#include <optional>

#include "products/zezuridozu/gui/ClassificationOutcome.h"
#include "products/zezuridozu/gui/CopyDataStruct.h"
#include "products/zezuridozu/gui/TrainingModes.h"
#include "products/zezuridozu/gui/WindowHandle.h"

namespace products::zezuridozu::gui {

/// Answers one classification request from the interceptor; the main
/// window forwards its request to it and replies with the outcome's reply().
class ClassificationRequestHandler {
public:
    virtual ~ClassificationRequestHandler();

    /// The outcome of the message in `request`, or nothing when the request
    /// gets no verdict: a null request asserts "lParam", a null buffer
    /// "buffer"; a buffer that does not hold the length it announces gets
    /// the record reader's assertions; a kind other than 0 asserts "false".
    /// Nothing is ever read outside the buffer. An exception on the way is
    /// reported to the user (as caught in "GuiDialog::WindowProc") and the
    /// request gets no verdict; nothing is thrown.
    virtual std::optional<ClassificationOutcome> handleRequest(
        const CopyDataStruct* request, const ClassificationSettings& settings,
        WindowHandle parent) = 0;
};

}  // namespace products::zezuridozu::gui

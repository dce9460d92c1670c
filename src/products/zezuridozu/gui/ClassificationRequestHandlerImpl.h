#pragma once

#include "products/zezuridozu/gui/ClassificationPath.h"
#include "products/zezuridozu/gui/ClassificationRequestHandler.h"
#include "windows/window/CatchAllReporter.h"
#include "windows/window/ExceptionReporter.h"

namespace products::zezuridozu::gui {

/// ClassificationRequestHandler that unpacks the buffer with the raw record
/// reader and hands the message to a ClassificationPath. Collaborators are
/// not owned.
class ClassificationRequestHandlerImpl : public ClassificationRequestHandler {
public:
    /// Method and source file that failure reports name: the window
    /// procedure that receives the request.
    static constexpr const char* REPORTING_METHOD = "GuiDialog::WindowProc";
    static constexpr const char* REPORTING_FILE = "products/zezuridozu/gui/GuiDialog";

    ClassificationRequestHandlerImpl(ClassificationPath& path,
                                     windows::window::ExceptionReporter& exceptionReporter,
                                     windows::window::CatchAllReporter& catchAllReporter);

    ClassificationRequestHandlerImpl(const ClassificationRequestHandlerImpl&) = delete;
    ClassificationRequestHandlerImpl& operator=(const ClassificationRequestHandlerImpl&) = delete;

    std::optional<ClassificationOutcome> handleRequest(const CopyDataStruct* request,
                                                       const ClassificationSettings& settings,
                                                       WindowHandle parent) override;

private:
    std::optional<ClassificationOutcome> unpackAndClassify(const CopyDataStruct* request,
                                                           const ClassificationSettings& settings,
                                                           WindowHandle parent);

    ClassificationPath& _path;
    windows::window::ExceptionReporter& _exceptionReporter;
    windows::window::CatchAllReporter& _catchAllReporter;
};

}  // namespace products::zezuridozu::gui

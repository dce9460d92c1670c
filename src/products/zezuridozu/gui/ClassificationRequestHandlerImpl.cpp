/*
 * Unpacks a classification request's buffer with the raw record reader, checks it and hands the
 * message to a ClassificationPath. Every exception is reported under the window procedure's name
 * and becomes no verdict.
 */
#include "products/zezuridozu/gui/ClassificationRequestHandlerImpl.h"

#include <string_view>

#include "exceptions/Assertion.h"
#include "util/database/RawDatabaseReaderImpl.h"

namespace products::zezuridozu::gui {

ClassificationRequestHandlerImpl::ClassificationRequestHandlerImpl(
    ClassificationPath& path, windows::window::ExceptionReporter& exceptionReporter,
    windows::window::CatchAllReporter& catchAllReporter)
    : _path(path), _exceptionReporter(exceptionReporter), _catchAllReporter(catchAllReporter) {}

// exceptions::Exception is reported with its details; anything else goes to the catch-all
// reporter; both then fall through to no verdict.
std::optional<ClassificationOutcome> ClassificationRequestHandlerImpl::handleRequest(
    const CopyDataStruct* request, const ClassificationSettings& settings, WindowHandle parent) {
    try {
        return unpackAndClassify(request, settings, parent);
    } catch (const exceptions::Exception& exception) {
        _exceptionReporter.reportException(exception, {REPORTING_METHOD, REPORTING_FILE, __LINE__});
    } catch (...) {
        _catchAllReporter.reportCatchAll({REPORTING_METHOD, REPORTING_FILE, __LINE__});
    }
    return std::nullopt;
}

std::optional<ClassificationOutcome> ClassificationRequestHandlerImpl::unpackAndClassify(
    const CopyDataStruct* request, const ClassificationSettings& settings, WindowHandle parent) {
    // The check after the assertion keeps a run where the assertion returns from dereferencing
    // null; the same holds for the buffer.
    ZS_ASSERT(request != nullptr, "lParam");
    if (request == nullptr) {
        return std::nullopt;
    }
    ZS_ASSERT(request->lpData != nullptr, "buffer");
    if (request->lpData == nullptr) {
        return std::nullopt;
    }
    util::database::RawDatabaseReaderImpl reader;
    // The view spans exactly cbData bytes, so the reader cannot run past the buffer.
    reader.setData(std::string_view(static_cast<const char*>(request->lpData), request->cbData));
    // Reads the record's announced length of bytes; a shortfall sets hasFailed instead of throwing
    // here.
    const std::string messageBytes = reader.readBytes();
    // A length field the buffer does not hold gets no verdict: answering the
    // part that is there could call a cut-off message good.
    if (reader.hasFailed()) {
        return std::nullopt;
    }
    // The kind is checked after reading; only kind 0 is classified.
    if (request->dwData != 0) {
        exceptions::assertionFailed("false", __FILE__, __LINE__);
        return std::nullopt;
    }
    // Settings and parent window are passed through unchanged; the path's exceptions are caught in
    // handleRequest.
    return _path.classify(messageBytes, settings, parent);
}

}  // namespace products::zezuridozu::gui

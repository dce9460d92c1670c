/*
 * Keeps a handle-to-window map and runs window messages on the default GLib main context.
 * sendMessage calls a window procedure directly. postMessage stores each message in a map keyed by
 * a rising number and gives it an idle source whose callback data points at that map entry. When
 * the source fires, onPosted hands the number to dispatchPosted, which takes the entry out before
 * calling the procedure and reports anything it throws. removeWindow and the destructor destroy
 * the sources of entries still waiting, so no callback reaches a freed entry or manager.
 */
#include "windows/window/WindowManagerImpl.h"

namespace windows::window {

WindowManagerImpl::WindowManagerImpl(ExceptionReporter& exceptionReporter,
                                     CatchAllReporter& catchAllReporter)
    : _exceptionReporter(exceptionReporter), _catchAllReporter(catchAllReporter) {}

// Destroying the sources still attached keeps onPosted from running later with a pointer into this
// freed map.
WindowManagerImpl::~WindowManagerImpl() {
    for (const auto& [number, posted] : _posted) {
        g_source_destroy(posted.source);
    }
}

WindowHandle WindowManagerImpl::addWindow(Window& window) {
    // Skips 0 and any handle a window still holds, so two windows never share a handle.
    do {
        ++_lastHandle;
    } while (_lastHandle == 0 || _windows.contains(_lastHandle));
    _windows.emplace(_lastHandle, &window);
    return _lastHandle;
}

void WindowManagerImpl::removeWindow(WindowHandle handle) {
    _windows.erase(handle);
    // Dropping this window's waiting sources is what lets dispatchPosted call at() without
    // checking first.
    for (auto posted = _posted.begin(); posted != _posted.end();) {
        if (posted->second.handle == handle) {
            g_source_destroy(posted->second.source);
            posted = _posted.erase(posted);
        } else {
            ++posted;
        }
    }
}

MessageResult WindowManagerImpl::sendMessage(WindowHandle handle, std::uint32_t message,
                                             std::uintptr_t wParam, std::intptr_t lParam) {
    Window* window = find(handle);
    return window != nullptr ? window->windowProcedure(message, wParam, lParam) : 0;
}

bool WindowManagerImpl::postMessage(WindowHandle handle, std::uint32_t message,
                                    std::uintptr_t wParam, std::intptr_t lParam) {
    if (find(handle) == nullptr) {
        return false;
    }
    const std::uint64_t number = ++_postedCount;
    // A std::map node stays put while other entries come and go, so &posted remains valid callback
    // data until this entry is erased.
    PostedMessage& posted = _posted
                                .emplace(number, PostedMessage{this, number, handle, message,
                                                               wParam, lParam, g_idle_source_new()})
                                .first->second;
    // Default priority, as input: a posted message comes before redrawing.
    g_source_set_priority(posted.source, G_PRIORITY_DEFAULT);
    g_source_set_callback(posted.source, &WindowManagerImpl::onPosted, &posted, nullptr);
    g_source_attach(posted.source, nullptr);
    // From here the main context holds the source's only reference; the stored pointer is kept
    // only for g_source_destroy.
    g_source_unref(posted.source);
    return true;
}

bool WindowManagerImpl::isWindow(WindowHandle handle) const { return find(handle) != nullptr; }

bool WindowManagerImpl::showWindow(WindowHandle handle, ShowCommand command) {
    Window* window = find(handle);
    if (window != nullptr) {
        window->show(command);
    }
    return window != nullptr;
}

bool WindowManagerImpl::setForegroundWindow(WindowHandle handle) {
    Window* window = find(handle);
    if (window != nullptr) {
        window->bringToForeground();
    }
    return window != nullptr;
}

gboolean WindowManagerImpl::onPosted(gpointer posted) {
    const PostedMessage& message = *static_cast<PostedMessage*>(posted);
    message.manager->dispatchPosted(message.number);
    // Each idle source fires once; the context then drops it.
    return G_SOURCE_REMOVE;
}

void WindowManagerImpl::dispatchPosted(std::uint64_t number) {
    const auto found = _posted.find(number);
    // Copied first, because erasing frees the entry that the source's callback data points at.
    const PostedMessage posted = found->second;
    // Gone from the queue before the procedure runs: a modal loop inside it
    // may post, and may remove windows. removeWindow drops the messages of a
    // window it removes, so the handle still names one here.
    _posted.erase(found);
    // Nothing may unwind into the main loop, which is C.
    try {
        _windows.at(posted.handle)->windowProcedure(posted.message, posted.wParam, posted.lParam);
    } catch (const exceptions::Exception& exception) {
        _exceptionReporter.reportException(exception, {REPORTING_METHOD, REPORTING_FILE, __LINE__});
    } catch (...) {
        _catchAllReporter.reportCatchAll({REPORTING_METHOD, REPORTING_FILE, __LINE__});
    }
}

Window* WindowManagerImpl::find(WindowHandle handle) const {
    const auto found = _windows.find(handle);
    return found != _windows.end() ? found->second : nullptr;
}

}  // namespace windows::window

/*
 * Declares the dispatcher holding the icon id, callback message number, registered TASKBAR_CREATED
 * number and a borrowed reactions object, which must outlive it.
 */
#pragma once

#include "windows/window/statusarea/TrayMessageDispatcher.h"
#include "windows/window/statusarea/TrayReactions.h"

namespace windows::window::statusarea {

/// TrayMessageDispatcher that calls the window's reactions (not owned).
class TrayMessageDispatcherImpl : public TrayMessageDispatcher {
public:
    /// Registers TASKBAR_CREATED; throws RegisterMessageException where
    /// registerWindowMessage does.
    TrayMessageDispatcherImpl(std::int32_t iconId, std::uint32_t callbackMessage,
                              TrayReactions& reactions);

    // Not copyable: it holds a reference to the window's reactions.
    TrayMessageDispatcherImpl(const TrayMessageDispatcherImpl&) = delete;
    TrayMessageDispatcherImpl& operator=(const TrayMessageDispatcherImpl&) = delete;

    bool dispatch(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) override;

private:
    // Compared with wParam after conversion to an unsigned pointer-sized integer.
    const std::int32_t _iconId;
    const std::uint32_t _callbackMessage;
    const std::uint32_t _taskbarCreated;
    TrayReactions& _reactions;
};

}  // namespace windows::window::statusarea

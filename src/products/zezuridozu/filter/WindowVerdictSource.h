#pragma once

#include <mutex>

#include "products/zezuridozu/filter/ProxyLog.h"
#include "products/zezuridozu/filter/VerdictSource.h"
#include "windows/window/channel/MessageClient.h"

namespace products::zezuridozu::filter {

/// VerdictSource that sends the classification request to the program's main
/// window through the window channel (the client's timeouts bound the wait).
/// When no verdict can be had it says so in the log once, and not again until
/// a verdict has come meanwhile: a program that is not running would
/// otherwise fill the log with a line per message.
class WindowVerdictSource : public VerdictSource {
public:
    WindowVerdictSource(windows::window::channel::MessageClient& client, ProxyLog& log)
        : _client(client), _log(log) {}

    WindowVerdictSource(const WindowVerdictSource&) = delete;
    WindowVerdictSource& operator=(const WindowVerdictSource&) = delete;

    Verdict judge(std::string_view message) override;

private:
    void noVerdict(const std::string& why);

    windows::window::channel::MessageClient& _client;  // borrowed
    ProxyLog& _log;                                    // borrowed
    std::mutex _mutex;
    bool _failing = false;  // guarded by _mutex: the last request had no verdict
};

}  // namespace products::zezuridozu::filter

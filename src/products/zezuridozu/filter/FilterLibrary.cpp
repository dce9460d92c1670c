#include "products/zezuridozu/filter/FilterLibrary.h"

#include "products/zezuridozu/filter/FilterSettings.h"
#include "products/zezuridozu/filter/GioUpstreamConnector.h"
#include "products/zezuridozu/filter/ProxyServerImpl.h"
#include "products/zezuridozu/filter/WindowVerdictSource.h"
#include "windows/window/channel/MessageClientImpl.h"

namespace products::zezuridozu::filter {

namespace {

/// How long connecting to the window and sending it a message may take.
constexpr std::chrono::seconds WINDOW_TRANSFER_TIMEOUT{5};

}  // namespace

/// Everything of one run of the proxy, built in the order it is needed.
struct FilterLibrary::Running {
    Running(FilterSettings givenSettings, ProxyLog& log, ProcessGuard& guard,
            const util::tagging::SpamTagger& tagger)
        : settings(std::move(givenSettings)),
          client({WINDOW_TRANSFER_TIMEOUT, settings.verdictTimeout}),
          verdicts(client, log),
          connector(settings.serverTimeout),
          server({settings, connector, verdicts, tagger, log}, guard) {}

    FilterSettings settings;
    windows::window::channel::MessageClientImpl client;
    WindowVerdictSource verdicts;
    GioUpstreamConnector connector;
    ProxyServerImpl server;
};

FilterLibrary::FilterLibrary(std::string settingsFile, ProxyLog& log)
    : _settingsFile(std::move(settingsFile)), _log(log) {}

FilterLibrary::~FilterLibrary() { deinitialize(); }

void FilterLibrary::initialize(std::uint32_t windowHandle) {
    // The window is reached by its socket name; the handle only says that
    // there is one.
    (void)windowHandle;
    const std::lock_guard lock(_mutex);
    if (_running) {
        return;
    }
    try {
        _running = std::make_unique<Running>(readFilterSettings(_settingsFile), _log, _guard, _tagger);
        _log.say("POP3 proxy listening on 127.0.0.1 port " +
                 std::to_string(_running->server.port()));
    } catch (const exceptions::Exception& failure) {
        _log.say("no POP3 proxy runs: " + failure.getMessage());
    }
}

void FilterLibrary::deinitialize() {
    std::unique_ptr<Running> running;
    {
        const std::lock_guard lock(_mutex);
        running = std::move(_running);
    }
    // Destroying the run stops the server before what it uses goes.
}

std::uint16_t FilterLibrary::port() {
    const std::lock_guard lock(_mutex);
    return _running ? _running->server.port() : 0;
}

}  // namespace products::zezuridozu::filter

#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "products/zezuridozu/filter/ProcessGuardImpl.h"
#include "products/zezuridozu/filter/ProxyLog.h"
#include "util/tagging/SpamTaggerImpl.h"

namespace products::zezuridozu::filter {

/// What the interceptor library's four exports act on: the process guard,
/// which lives as long as the library, and the proxy, which runs from
/// "initialize" to "deinitialize".
class FilterLibrary {
public:
    /// `settingsFile` is read at every start; `log` is borrowed.
    FilterLibrary(std::string settingsFile, ProxyLog& log);
    ~FilterLibrary();

    FilterLibrary(const FilterLibrary&) = delete;
    FilterLibrary& operator=(const FilterLibrary&) = delete;

    /// Starts the proxy for the window `windowHandle`, unless it runs. When
    /// filter.cfg cannot be read or the port is taken, says so in the log
    /// and runs nothing: mail clients then find no proxy, and nothing is lost.
    void initialize(std::uint32_t windowHandle);

    /// Stops the proxy (see ProxyServer::stop); nothing when none runs.
    void deinitialize();

    ProcessGuard& guard() { return _guard; }

    /// The port the running proxy listens on; 0 when none runs.
    std::uint16_t port();

private:
    struct Running;

    std::string _settingsFile;
    ProxyLog& _log;  // borrowed
    ProcessGuardImpl _guard;
    util::tagging::SpamTaggerImpl _tagger;
    std::mutex _mutex;
    std::unique_ptr<Running> _running;  // guarded by _mutex
};

}  // namespace products::zezuridozu::filter

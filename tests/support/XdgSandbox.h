#pragma once

#include <map>
#include <optional>
#include <string>

#include "support/TemporaryDirectory.h"

namespace tests::support {

/// Points HOME and the XDG folder variables at fresh folders inside a
/// temporary folder for its lifetime, so nothing touches the user's own
/// files; the previous values come back when it ends.
///   HOME             <temp>/home
///   XDG_CONFIG_HOME  <temp>/config
///   XDG_DATA_HOME    <temp>/data
///   XDG_DATA_DIRS    <temp>/system-data
class XdgSandbox {
public:
    XdgSandbox();
    ~XdgSandbox();

    XdgSandbox(const XdgSandbox&) = delete;
    XdgSandbox& operator=(const XdgSandbox&) = delete;

    const TemporaryDirectory& folder() const { return _folder; }
    std::string home() const { return _folder.file("home"); }
    std::string configHome() const { return _folder.file("config"); }
    std::string dataHome() const { return _folder.file("data"); }
    std::string dataDirs() const { return _folder.file("system-data"); }

    /// Sets or (with nullopt) unsets a variable until the sandbox ends.
    void set(const std::string& name, const std::optional<std::string>& value);

private:
    TemporaryDirectory _folder;
    std::map<std::string, std::optional<std::string>> _previous;
};

}  // namespace tests::support

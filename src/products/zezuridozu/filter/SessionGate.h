#pragma once

namespace products::zezuridozu::filter {

/// Lets the proxy stop between two commands of a session, never inside one.
class SessionGate {
public:
    virtual ~SessionGate();

    /// Called with a command read; false when the proxy is stopping, and the
    /// session then ends without carrying it out.
    virtual bool enterCommand() = 0;

    /// Called once the command's reply is written whole; from now on the
    /// session may be ended while it waits for the next command.
    virtual void leaveCommand() = 0;
};

}  // namespace products::zezuridozu::filter

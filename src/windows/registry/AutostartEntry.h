#pragma once

namespace windows::registry {

/// Whether the program starts with the desktop session: one value of the Run
/// key, named by the configuration, whose data is the command that starts it.
class AutostartEntry {
public:
    virtual ~AutostartEntry();

    /// Stores the command unless isEnabled already holds, so enabling twice
    /// writes once. Throws the registry exceptions of opening the Run key for
    /// writing and of RegistryWriter::writeString.
    virtual void enable() = 0;

    /// Removes the value if there is one; nothing happens when there is none.
    /// Throws the registry exceptions of opening and deleting.
    virtual void disable() = 0;

    /// True when the value exists and equals the command byte for byte (a
    /// difference in letter case counts). Throws the registry exceptions of
    /// reading, except for a missing value.
    virtual bool isEnabled() = 0;
};

}  // namespace windows::registry

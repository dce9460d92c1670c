/*
 * Defines the virtual destructors of the four registry interfaces here, out of line, in one source
 * file.
 */
#include "windows/registry/AutostartEntry.h"
#include "windows/registry/RegistryKey.h"
#include "windows/registry/RegistryReader.h"
#include "windows/registry/RegistryWriter.h"

namespace windows::registry {

RegistryKey::~RegistryKey() = default;
RegistryReader::~RegistryReader() = default;
RegistryWriter::~RegistryWriter() = default;
AutostartEntry::~AutostartEntry() = default;

}  // namespace windows::registry

#pragma once

#include <cstdint>

#include "windows/process/ProcessHandle.h"

namespace windows::process {

/// Every right on a process; the only access the program asks for.
inline constexpr std::uint32_t PROCESS_ALL_ACCESS = 0x1F0FFF;

/// Opens the process `processId`. A descriptor refers to the process itself,
/// so rights are checked by whoever acts on it; `desiredAccess` is accepted for
/// the callers' sake and asks for nothing more. With `inheritHandle` false the
/// descriptor is closed in programs this process starts.
/// Throws OpenProcessException with "Error when trying open a process from a
/// process id.\n" and the system error text when there is no such process or
/// it cannot be opened.
ProcessHandle openProcess(std::uint32_t processId, bool inheritHandle, std::uint32_t desiredAccess);

}  // namespace windows::process

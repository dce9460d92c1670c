#pragma once

namespace windows::com::message {

/// Initialises GMime and libxml2 once per process; every later call returns
/// at once. The libraries stay initialised until the process ends.
void ensureMailLibrariesInitialised();

}  // namespace windows::com::message

/*
 * Defines the abstract configuration's virtual destructor in one place.
 */
#include "util/config/Config.h"

namespace util::config {

// Out of line, so every Config implementation shares this definition.
Config::~Config() = default;

}  // namespace util::config

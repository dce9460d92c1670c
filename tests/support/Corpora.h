#pragma once

#include <string>

namespace tests::support {

/// The bytes of tests/corpora/`relativePath`; fails the test when missing.
std::string corpusMessage(const std::string& relativePath);

}  // namespace tests::support

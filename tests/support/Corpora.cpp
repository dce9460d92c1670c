/*
 * Reads a corpus message as raw bytes from ZS_CORPORA_DIR; a missing file records a non-fatal
 * failure and yields an empty string.
 */
#include "support/Corpora.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace tests::support {

std::string corpusMessage(const std::string& relativePath) {
    std::ifstream input(std::string(ZS_CORPORA_DIR) + "/" + relativePath, std::ios::binary);
    EXPECT_TRUE(input.good()) << "missing corpus message " << relativePath;
    std::ostringstream bytes;
    bytes << input.rdbuf();
    return bytes.str();
}

}  // namespace tests::support

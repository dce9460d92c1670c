/*
 * Checks that parsePipeOptions turns --timeout into the reply wait and a cap on the transfer wait,
 * and that each bad word yields an exact problem text.
 */
#include "PipeOptions.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using tools::pipe::parsePipeOptions;
using windows::window::channel::ClientTimeouts;

TEST(PipeOptionsTest, TimeoutBoundsTheWaitForTheVerdictAndNeverLetsTransferWaitLonger) {
    const ClientTimeouts defaults;
    // A timeout below the default transfer wait lowers the transfer wait to it, as 0.25 gives 250
    // ms for both; longer timeouts leave the default transfer wait.
    const struct {
        const char* name;
        std::vector<std::string> words;
        std::chrono::milliseconds reply;
        std::chrono::milliseconds transfer;
    } rows[] = {
        {"no option", {}, defaults.reply, defaults.transfer},
        {"whole seconds", {"--timeout", "30"}, 30s, defaults.transfer},
        {"a fraction", {"--timeout", "0.25"}, 250ms, 250ms},
        {"the longest", {"--timeout", "86400"}, 86400s, defaults.transfer},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto options = parsePipeOptions(row.words);
        // An empty problem means every word was accepted.
        EXPECT_EQ(options.problem, "");
        EXPECT_EQ(options.timeouts.reply, row.reply);
        EXPECT_EQ(options.timeouts.transfer, row.transfer);
    }
}

TEST(PipeOptionsTest, AWrongWordIsNamed) {
    const std::string wrongTimeout =
        "--timeout needs a number of seconds above 0 and at most 86400.";
    // Every bad --timeout value, missing, zero, negative, suffixed, infinite or above 86400, gets
    // the same text; only a finite number above 0 and at most 86400 passes.
    const struct {
        const char* name;
        std::vector<std::string> words;
        std::string problem;
    } rows[] = {
        {"no value", {"--timeout"}, wrongTimeout},
        {"zero", {"--timeout", "0"}, wrongTimeout},
        {"negative", {"--timeout", "-1"}, wrongTimeout},
        {"not a number", {"--timeout", "5s"}, wrongTimeout},
        {"not finite", {"--timeout", "inf"}, wrongTimeout},
        {"too long", {"--timeout", "86401"}, wrongTimeout},
        {"unknown option", {"--verbose"}, "unknown word --verbose."},
        {"an operand", {"message.eml"}, "unknown word message.eml."},
    };
    // Any other word, option or operand alike, is quoted back in the problem.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(parsePipeOptions(row.words).problem, row.problem);
    }
}

}  // namespace

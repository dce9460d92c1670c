#pragma once

#include "Arguments.h"

namespace tools {

/// Each command takes the words after its name and returns the exit code.
int runTrain(Arguments& arguments);
int runClassify(Arguments& arguments);
int runEval(Arguments& arguments);
int runConfig(Arguments& arguments);
int runPrograms(Arguments& arguments);
int runShow(Arguments& arguments);
int runExplain(Arguments& arguments);
/// Sends each file to the running program as a classification request and
/// prints FILE, a tab and its verdict (2 spam, 1 not spam). EXIT_NO_PROGRAM
/// at once when no program runs for this user.
int runAsk(Arguments& arguments);

/// The exit status of ask when no program runs to answer.
inline constexpr int EXIT_NO_PROGRAM = 3;

/// The program that shows the training dialog, beside this one.
inline constexpr const char* REVIEW_PROGRAM = "zorbel-spam-review";

/// Replaces this process with REVIEW_PROGRAM, handing it the `argc` words
/// at `argv` (those after "review"). Returns only when it cannot be started,
/// after saying why on one line.
int execReview(int argc, char** argv);
/// Replaces this process with the pipe client beside it, handing it the
/// words after "filter" as they stand; returns only when that cannot start,
/// after passing standard input to standard output unchanged.
int runFilter(int argc, char** argv);

/// The sensitivity mode of --sensitivity (0 or 1; 1 when absent).
int takeSensitivity(Arguments& arguments);

/// The number of threads of --jobs (1 to 256); the processors this process
/// may use when absent.
unsigned takeJobs(Arguments& arguments);

}  // namespace tools

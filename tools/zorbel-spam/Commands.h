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

/// The sensitivity mode of --sensitivity (0 or 1; 1 when absent).
int takeSensitivity(Arguments& arguments);

}  // namespace tools

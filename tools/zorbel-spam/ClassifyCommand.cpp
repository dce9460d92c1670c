/*
 * Implements the classify command. It reads --raw, --sensitivity, --jobs, --dir and the file list,
 * loads the program folder's stores into one Engine, and prints one line per file: its name,
 * probability and category name, in the order the files were named. With at least two jobs and two
 * files the judging goes through judgeInChildren; otherwise, or when no child starts, runInOrder
 * judges the files in this process. An unreadable file is reported and sets the exit status to 1,
 * while the others are still printed.
 */
#include <sched.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>

#include "ChildJudges.h"
#include "Classified.h"
#include "Commands.h"
#include "Engine.h"
#include "InOrder.h"
#include "Judgement.h"
#include "MessageFiles.h"

namespace tools {

namespace {

/// The processors this process may run on (its affinity, which a container or
/// taskset narrows), at least 1.
unsigned availableProcessors() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    // Pid 0 asks about this process; a failed call or an empty set falls through to the hardware
    // count.
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0 && CPU_COUNT(&allowed) > 0) {
        return static_cast<unsigned>(CPU_COUNT(&allowed));
    }
    // hardware_concurrency may give 0 when it cannot tell, so the max keeps the result at least 1.
    return std::max(1U, std::thread::hardware_concurrency());
}

}  // namespace

int takeSensitivity(Arguments& arguments) {
    const auto value = arguments.takeValue("--sensitivity");
    // An absent option means the same as "1"; any word other than "0" or "1" is a usage error.
    if (!value || *value == "1") {
        return 1;
    }
    if (*value == "0") {
        return 0;
    }
    throw UsageError("--sensitivity takes 0 or 1, not " + *value);
}

unsigned takeJobs(Arguments& arguments) {
    const auto value = arguments.takeValue("--jobs");
    if (!value) {
        return availableProcessors();
    }
    constexpr unsigned MOST_JOBS = 256;
    unsigned jobs = 0;
    const char* end = value->data() + value->size();
    // The whole word must be a number: "8x" stops at 'x' and is refused, and so are "0", "300", a
    // sign, or a value too large for unsigned.
    const auto [stop, error] = std::from_chars(value->data(), end, jobs);
    if (error != std::errc() || stop != end || jobs < 1 || jobs > MOST_JOBS) {
        throw UsageError("--jobs takes a number from 1 to " + std::to_string(MOST_JOBS) +
                         ", not " + *value);
    }
    return jobs;
}

int runClassify(Arguments& arguments) {
    const bool raw = arguments.takeFlag("--raw");
    const int sensitivity = takeSensitivity(arguments);
    const unsigned jobs = takeJobs(arguments);
    const auto dir = arguments.takeValue("--dir");
    const auto files = arguments.rest();
    if (files.empty()) {
        throw UsageError("classify needs at least one FILE");
    }
    const Engine engine(programFolder(dir ? &*dir : nullptr));
    // Runs in each child after the fork, or here in the fallback; it reads `engine` and `files` by
    // reference. The judgement is only set when handleMessageFile ran the callback; otherwise
    // `failure` holds the reason.
    const std::function<Classified(std::size_t)> classify = [&](std::size_t index) {
        Classified classified;
        classified.failure = handleMessageFile(files[index], [&](const std::string& bytes) {
            classified.judgement = judge(engine, tokensOf(engine, bytes, raw), sensitivity);
        });
        return classified;
    };
    // Only print writes this, and print always runs in this process, so every unreadable file
    // reaches the exit status.
    int status = 0;
    const std::function<void(std::size_t, Classified&)> print = [&](std::size_t index,
                                                                    Classified& classified) {
        if (classified.failure) {
            reportUnreadable(files[index], *classified.failure);
            status = 1;
            return;
        }
        std::printf("%s\t%.17g\t%s\n", files[index].c_str(), classified.judgement.probability,
                    util::spam::spamCategoryName(classified.judgement.category));
    };
    // Nothing trains here, so the messages are judged side by side against
    // the same stores (in child processes, see judgeInChildren) and printed
    // in the order they were named.
    if (jobs < 2 || files.size() < 2 || !judgeInChildren(files, jobs, classify, print)) {
        // judgeInChildren returns false before delivering anything, so this fallback never prints
        // a file twice.
        runInOrder<Classified>(files.size(), 1, classify, print);
    }
    return status;
}

}  // namespace tools

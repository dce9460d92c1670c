#include "ChildJudges.h"

#include <fcntl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <utility>

#include "DescriptorStreams.h"
#include "FailureText.h"

namespace tools {

namespace {

/// What a child sends for one file: this kind byte, the probability's 8
/// bytes, the category's 4 bytes, and a text's 4-byte length and bytes (the
/// reason of a failed file, or the description of a broken run). Both ends
/// are this same program, so numbers travel in its own byte order.
enum class Kind : unsigned char { Judged, Failed, Broken };

constexpr std::size_t HEADER_BYTES = 1 + sizeof(double) + 2 * sizeof(std::uint32_t);
constexpr std::size_t BATCH_BYTES = 4096;  // a child sends its results at the latest at this size
constexpr std::chrono::milliseconds BATCH_TIME{20};  // ... or this long after it sent the last
constexpr std::size_t READ_BYTES = 1 << 16;  // the parent reads up to this much at once

template <typename Value>
void append(std::string& record, const Value& value) {
    record.append(reinterpret_cast<const char*>(&value), sizeof value);
}

template <typename Value>
Value take(const std::string& header, std::size_t& at) {
    Value value{};
    std::memcpy(&value, header.data() + at, sizeof value);
    at += sizeof value;
    return value;
}

std::string encode(Kind kind, const Judgement& judgement, const std::string& text) {
    std::string record;
    record.reserve(HEADER_BYTES + text.size());
    append(record, kind);
    append(record, judgement.probability);
    append(record, static_cast<std::int32_t>(judgement.category));
    append(record, static_cast<std::uint32_t>(text.size()));
    record += text;
    return record;
}

/// The child's whole life: judge its share of the files in order, send the
/// results, and end without running this process's exit handlers or flushing
/// its buffers, which belong to the parent. Results go in batches, a few
/// kilobytes or a few milliseconds' worth, so that the parent is not woken
/// for every file.
[[noreturn]] void runChild(const std::vector<std::string>& files, std::size_t first,
                           std::size_t step, int output,
                           const std::function<Classified(std::size_t index)>& judge) {
    using Clock = std::chrono::steady_clock;
    std::string batch;
    Clock::time_point sent = Clock::now();
    for (std::size_t index = first; index < files.size(); index += step) {
        bool broken = false;
        try {
            const Classified classified = judge(index);
            batch += encode(classified.failure ? Kind::Failed : Kind::Judged, classified.judgement,
                            classified.failure.value_or(std::string()));
        } catch (...) {
            batch += encode(Kind::Broken, {}, describeCurrentFailure());
            broken = true;
        }
        const bool last = broken || index + step >= files.size();
        if (last || batch.size() >= BATCH_BYTES || Clock::now() - sent >= BATCH_TIME) {
            if (!pipe::writeAll(output, {batch}).ok() || broken) {
                _exit(EXIT_FAILURE);  // the parent has gone, or stops at this file
            }
            batch.clear();
            sent = Clock::now();
        }
    }
    _exit(EXIT_SUCCESS);
}

/// One child, the read end of its pipe, and what was read of it but not
/// yet taken.
struct Child {
    pid_t pid;
    int input;
    std::string received;
    std::size_t taken = 0;
};

/// The next `size` bytes from the child, read as they come; false when the
/// child's pipe ends first.
bool takeBytes(Child& child, std::size_t size, std::string& bytes) {
    while (child.received.size() - child.taken < size) {
        child.received.erase(0, child.taken);
        child.taken = 0;
        const std::size_t had = child.received.size();
        child.received.resize(had + std::max(READ_BYTES, size));
        const ssize_t got =
            ::read(child.input, child.received.data() + had, child.received.size() - had);
        child.received.resize(had + static_cast<std::size_t>(std::max<ssize_t>(got, 0)));
        if (got == 0 || (got < 0 && errno != EINTR)) {
            return false;
        }
    }
    bytes.assign(child.received, child.taken, size);
    child.taken += size;
    return true;
}

/// The children started so far; ending it stops and reaps them all.
class Children {
public:
    Children() = default;
    Children(const Children&) = delete;
    Children& operator=(const Children&) = delete;
    ~Children() {
        for (Child& child : _list) {
            ::close(child.input);
            if (child.pid > 0) {
                // Judging writes no file, so nothing is lost when a child is
                // stopped in the middle.
                ::kill(child.pid, SIGKILL);
                reap(child);
            }
        }
    }

    void add(Child child) { _list.push_back(std::move(child)); }
    Child& operator[](std::size_t index) { return _list[index]; }
    const std::vector<Child>& all() const { return _list; }

    /// Waits for the child to end and gives its wait status.
    static int reap(Child& child) {
        int status = 0;
        while (::waitpid(child.pid, &status, 0) < 0 && errno == EINTR) {
        }
        child.pid = -1;  // reaped: the number may now name another process
        return status;
    }

private:
    std::vector<Child> _list;
};

[[noreturn]] void childEnded(Child& child, const std::string& file) {
    const int status = Children::reap(child);
    std::string how = "without a word";
    if (WIFSIGNALED(status)) {
        how = "by signal " + std::to_string(WTERMSIG(status)) + " (" + strsignal(WTERMSIG(status)) +
              ")";
    } else if (WIFEXITED(status)) {
        how = "with exit status " + std::to_string(WEXITSTATUS(status));
    }
    throw std::runtime_error("no result came for " + file + ": the process judging it ended " + how);
}

}  // namespace

bool judgeInChildren(const std::vector<std::string>& files, unsigned children,
                     const std::function<Classified(std::size_t index)>& judge,
                     const std::function<void(std::size_t index, Classified& classified)>& deliver) {
    // What is buffered now would otherwise be written once more by each child.
    std::fflush(stdout);
    std::fflush(stderr);
    Children started;
    for (unsigned child = 0; child < children; ++child) {
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC) != 0) {
            return false;
        }
        const pid_t pid = ::fork();
        if (pid < 0) {
            ::close(ends[0]);
            ::close(ends[1]);
            return false;
        }
        if (pid == 0) {
            ::close(ends[0]);
            for (const Child& earlier : started.all()) {
                ::close(earlier.input);  // so that only the parent keeps a child's pipe open
            }
            runChild(files, child, children, ends[1], judge);
        }
        ::close(ends[1]);
        started.add({pid, ends[0], std::string(), 0});
    }

    for (std::size_t index = 0; index < files.size(); ++index) {
        Child& child = started[index % children];
        std::string header;
        if (!takeBytes(child, HEADER_BYTES, header)) {
            childEnded(child, files[index]);
        }
        std::size_t at = 0;
        const auto kind = take<Kind>(header, at);
        Classified classified;
        classified.judgement.probability = take<double>(header, at);
        classified.judgement.category =
            static_cast<util::spam::SpamCategory>(take<std::int32_t>(header, at));
        const auto textLength = take<std::uint32_t>(header, at);
        std::string text;
        if (!takeBytes(child, textLength, text)) {
            childEnded(child, files[index]);
        }
        if (kind == Kind::Broken) {
            throw std::runtime_error(text);
        }
        if (kind == Kind::Failed) {
            classified.failure = std::move(text);
        }
        deliver(index, classified);
    }
    return true;
}

}  // namespace tools

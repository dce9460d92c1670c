#pragma once

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

namespace tools {

/// How many results may wait for their turn per worker: enough that a slow
/// message holds back no worker for long, few enough that memory stays small.
/// As many again may be on their way to `deliver`.
inline constexpr std::size_t RESULTS_AHEAD_PER_WORKER = 64;

/// Works out `work(0)` to `work(count - 1)` on `workers` threads, the
/// calling thread among them, and hands each index with its result to
/// `deliver` on the calling thread, in index order and as soon as its turn has
/// come, so what `deliver` prints streams as from a plain loop. With one
/// worker (or none) everything runs on the calling thread, and where the
/// system gives no more threads, those running do the work. An exception from
/// `work` is rethrown here at its turn; one from either stops the work not yet
/// begun, and the other threads are joined before it leaves.
template <typename Result>
void runInOrder(std::size_t count, unsigned workers,
                const std::function<Result(std::size_t index)>& work,
                const std::function<void(std::size_t index, Result& result)>& deliver) {
    if (workers <= 1 || count <= 1) {
        for (std::size_t index = 0; index < count; ++index) {
            Result result = work(index);
            deliver(index, result);
        }
        return;
    }
    struct Slot {
        std::optional<Result> result;
        std::exception_ptr failure;
        bool done = false;
    };
    const std::size_t window = RESULTS_AHEAD_PER_WORKER * workers;
    std::vector<Slot> slots(window);
    std::mutex lock;
    std::condition_variable resultReady;  // the calling thread waits for the next result
    std::condition_variable roomFree;     // the other threads wait for room in the window
    std::size_t next = 0;                 // the next index to work on
    std::size_t delivered = 0;            // results taken for delivery so far
    std::size_t helpersWaiting = 0;
    bool callerWaiting = false;
    bool stopping = false;

    // Under the lock: the next index to work on, or nothing when all are
    // taken, the window is full or the work stops.
    const auto takeIndex = [&]() -> std::optional<std::size_t> {
        if (stopping || next >= count || next >= delivered + window) {
            return std::nullopt;
        }
        return next++;
    };
    const auto compute = [&](std::size_t index) {
        Slot finished;
        try {
            finished.result.emplace(work(index));
        } catch (...) {
            finished.failure = std::current_exception();
        }
        finished.done = true;
        return finished;
    };
    // The calling thread is woken only when the result it waits for is in,
    // and the others only when it has made room: a thread switch per message
    // would cost more than the work it hands over.
    const auto helperLoop = [&] {
        std::unique_lock<std::mutex> held(lock);
        for (;;) {
            const std::optional<std::size_t> index = takeIndex();
            if (!index) {
                if (stopping || next >= count) {
                    return;
                }
                ++helpersWaiting;
                roomFree.wait(held);
                --helpersWaiting;
                continue;
            }
            held.unlock();
            Slot finished = compute(*index);
            held.lock();
            slots[*index % window] = std::move(finished);
            if (callerWaiting && *index == delivered) {
                resultReady.notify_one();
            }
        }
    };

    std::vector<std::jthread> helpers;
    // Declared after the helpers so that it ends first: they learn to stop
    // before they are joined, however this function is left.
    struct StopOnExit {
        std::mutex& lock;
        std::condition_variable& roomFree;
        bool& stopping;
        ~StopOnExit() {
            const std::lock_guard<std::mutex> held(lock);
            stopping = true;
            roomFree.notify_all();
        }
    } stopOnExit{lock, roomFree, stopping};
    for (unsigned started = 1; started < workers; ++started) {
        try {
            helpers.emplace_back(helperLoop);
        } catch (const std::system_error&) {
            break;  // no more threads to be had: those running, this one among them, do the work
        }
    }

    std::vector<std::pair<std::size_t, Slot>> batch;
    std::unique_lock<std::mutex> held(lock);
    for (;;) {
        while (delivered < count && slots[delivered % window].done) {
            Slot& slot = slots[delivered % window];
            batch.emplace_back(delivered, std::move(slot));
            slot = Slot();
            ++delivered;
        }
        if (!batch.empty()) {
            if (helpersWaiting > 0) {
                roomFree.notify_all();
            }
            held.unlock();
            for (auto& [index, ready] : batch) {
                if (ready.failure) {
                    std::rethrow_exception(ready.failure);
                }
                deliver(index, *ready.result);
            }
            batch.clear();
            held.lock();
            continue;
        }
        if (delivered == count) {
            return;
        }
        if (const std::optional<std::size_t> index = takeIndex()) {
            held.unlock();
            Slot finished = compute(*index);
            held.lock();
            slots[*index % window] = std::move(finished);
            continue;
        }
        callerWaiting = true;
        resultReady.wait(held, [&] { return slots[delivered % window].done; });
        callerWaiting = false;
    }
}

}  // namespace tools

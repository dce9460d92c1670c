#pragma once

#include <chrono>
#include <functional>
#include <future>
#include <optional>

namespace tests::support {

/// Runs the default main context, as a modal loop does, until `done` holds or
/// the timeout passes; whether `done` held. Safe to nest.
bool pumpUntil(const std::function<bool()>& done,
               std::chrono::milliseconds timeout = std::chrono::seconds(5));

/// Runs the default main context for the whole `time`.
void pumpFor(std::chrono::milliseconds time);

/// Runs `work` on a thread of its own (a blocking client, another process's
/// part) while the caller keeps the main context running; its result, or
/// nothing when it took longer than the timeout.
template <class Result>
std::optional<Result> whilePumping(std::function<Result()> work,
                                   std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
    std::future<Result> future = std::async(std::launch::async, std::move(work));
    const bool ready = pumpUntil(
        [&] { return future.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
        timeout);
    if (!ready) {
        return std::nullopt;
    }
    return future.get();
}

}  // namespace tests::support

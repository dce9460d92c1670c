/*
 * Runs a blocking client call on a worker thread while this thread runs the main loop that serves
 * the window; a timeout becomes a Failed reply.
 */
#include "support/WindowClient.h"

#include "support/MainLoop.h"

namespace tests::support {

namespace {

using windows::window::channel::ClientReply;

ClientReply gaveUp() {
    return {windows::window::channel::ReplyKind::Failed, 0, "the test gave up waiting"};
}

}  // namespace

ClientReply sendWhilePumping(windows::window::channel::MessageClient& client,
                             const std::string& windowName, std::uint32_t message,
                             std::uint64_t wParam, std::int64_t lParam) {
    // After whilePumping's default five seconds the reply is Failed with code 0 and a text saying
    // the test gave up.
    return whilePumping<ClientReply>(
               [&] { return client.sendMessage(windowName, message, wParam, lParam); })
        .value_or(gaveUp());
}

ClientReply sendBlockWhilePumping(windows::window::channel::MessageClient& client,
                                  const std::string& windowName, const std::string& block,
                                  std::uint64_t dwData) {
    // On a timeout the std::async future still waits for the worker when destroyed, so the
    // captured client and block stay valid.
    return whilePumping<ClientReply>([&] {
               return client.sendCopyData(windowName, 0, dwData, block.data(),
                                          static_cast<std::uint32_t>(block.size()));
           })
        .value_or(gaveUp());
}

}  // namespace tests::support

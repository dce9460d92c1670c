#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tests::filter {

/// A blocking POP3 client for the tests: raw lines, nothing interpreted.
/// Every read gives up after 30 seconds.
class Pop3Client {
public:
    explicit Pop3Client(std::uint16_t port);
    ~Pop3Client();

    Pop3Client(const Pop3Client&) = delete;
    Pop3Client& operator=(const Pop3Client&) = delete;

    void send(std::string_view bytes);
    /// The next line with its line end; what is left (perhaps nothing) at the end.
    std::string line();
    /// Lines up to and with the terminating ".\r\n".
    std::string multiLine();
    /// Sends `command` and CR LF, and gives the status line.
    std::string command(std::string_view command);
    /// Everything until the proxy closes.
    std::string rest();
    /// Leaves without a word.
    void drop();

private:
    int _socket = -1;
    std::string _buffer;
};

}  // namespace tests::filter

/*
 * Moves bytes between file descriptors with POSIX read and writev, and retries any call that a
 * signal interrupted (EINTR). readUpTo grows the caller's string in chunks, then trims it back to
 * what actually arrived. writeAll gathers the non-empty pieces into one iovec array and walks
 * through it across short writes. copyRest runs the two in turn over one reused chunk until the
 * input ends. Each returns an empty StreamResult on success, or the side and errno of the first
 * call that failed; bytes appended or written before that failure stay in place.
 */
#include "DescriptorStreams.h"

#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>

namespace tools::pipe {

namespace {

/// Bytes asked of one read: large enough that a big message needs few calls.
constexpr std::size_t READ_CHUNK = 1 << 16;

// Reads errno at the moment it is called, so it must come straight after the failing read or
// writev, before anything else can change errno.
StreamResult failed(StreamResult::Side side) { return {side, errno}; }

}  // namespace

StreamResult readUpTo(int input, std::string& into, std::size_t limit) {
    const std::size_t start = into.size();
    while (into.size() - start < limit) {
        const std::size_t used = into.size();
        // This caps the total at limit bytes. Example: with limit 100000 and nothing read yet, the
        // first call asks for 65536; if all of them arrive, the next call asks for 34464.
        const std::size_t want = std::min(READ_CHUNK, limit - (used - start));
        // The string is grown before the read so that read writes straight into its buffer; the
        // part read does not fill is trimmed just below.
        into.resize(used + want);
        const ssize_t got = ::read(input, into.data() + used, want);
        if (got < 0 && errno == EINTR) {
            into.resize(used);
            continue;
        }
        // A failed read returns -1, which is clamped to 0 here, so the string goes back to its
        // size before this call and keeps the bytes of earlier rounds.
        into.resize(used + static_cast<std::size_t>(std::max<ssize_t>(got, 0)));
        if (got < 0) {
            return failed(StreamResult::Side::Input);
        }
        // A read of zero bytes is the end of the input. The loop also stops once limit bytes have
        // arrived, so an input end lying beyond the limit is not seen here.
        if (got == 0) {
            break;
        }
    }
    return {};
}

StreamResult writeAll(int output, const std::vector<std::string_view>& pieces) {
    std::vector<iovec> vectors;
    for (const std::string_view piece : pieces) {
        if (!piece.empty()) {
            vectors.push_back({const_cast<char*>(piece.data()), piece.size()});
        }
    }
    std::size_t next = 0;
    while (next < vectors.size()) {
        // writev takes at most IOV_MAX vectors per call; the vectors past that go out in later
        // rounds.
        const int count = static_cast<int>(std::min<std::size_t>(vectors.size() - next, IOV_MAX));
        const ssize_t written = ::writev(output, vectors.data() + next, count);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return failed(StreamResult::Side::Output);
        }
        // Skip what went out; a piece written in part is resumed where it stopped.
        auto left = static_cast<std::size_t>(written);
        // Example: with pieces of 10 and 20 bytes and 15 bytes written, the first piece is skipped
        // and left becomes 5, so the second piece resumes 5 bytes in with 15 bytes to go.
        while (next < vectors.size() && left >= vectors[next].iov_len) {
            left -= vectors[next].iov_len;
            ++next;
        }
        if (left > 0) {
            vectors[next].iov_base = static_cast<char*>(vectors[next].iov_base) + left;
            vectors[next].iov_len -= left;
        }
    }
    return {};
}

StreamResult copyRest(int input, int output) {
    std::string chunk;
    for (;;) {
        chunk.clear();
        if (const StreamResult read = readUpTo(input, chunk, READ_CHUNK); !read.ok()) {
            return read;
        }
        // An empty chunk means readUpTo met the end of the input before reading any byte.
        if (chunk.empty()) {
            return {};
        }
        if (const StreamResult written = writeAll(output, {chunk}); !written.ok()) {
            return written;
        }
    }
}

}  // namespace tools::pipe

#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "util/tagging/SpamTagger.h"

namespace products::zezuridozu::filter {

// A POP3 multi-line reply doubles the dot at the start of every line that
// starts with one ("dot-stuffing"), so that "." alone ends it. The program
// judges the message itself; the client must get the stuffed form back, and
// byte for byte unless the message is tagged.

/// The message a multi-line reply's body carries.
struct UnstuffedMessage {
    std::string message;
    /// Offsets into `message` of the lines whose leading dot was doubled.
    std::vector<std::size_t> stuffedLines;
};

/// Takes the doubled dots out of `body` (the reply's lines without its
/// status and terminating line).
UnstuffedMessage unstuff(std::string_view body);

/// `body` (which `unstuffed` came from) with `insertions`, given as offsets
/// into the unstuffed message, put in where they belong in the stuffed form.
/// The tagger inserts nothing that starts a line with a dot, so the
/// insertions need no stuffing themselves.
std::string insertStuffed(std::string_view body, const UnstuffedMessage& unstuffed,
                          const std::vector<util::tagging::TagInsertion>& insertions);

/// The number of lines after the header block of `message` (0 without an
/// empty line): a TOP reply with fewer body lines than asked for is the
/// whole message.
std::size_t bodyLineCount(std::string_view message);

}  // namespace products::zezuridozu::filter

#pragma once

#include "util/spam/MessageTokenizer.h"

namespace util::spam {

/// MessageTokenizer on StringTokenizerImpl with a fixed delimiter set.
class MessageTokenizerImpl : public MessageTokenizer {
public:
    MessageTokenizerImpl();

    std::vector<std::string> tokenize(const std::string& text) const override;
    std::string getName() const override;

private:
    std::string _delimiters;  // the 187 delimiter bytes, ascending
};

}  // namespace util::spam

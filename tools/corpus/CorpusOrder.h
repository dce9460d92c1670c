#pragma once

#include <string>
#include <vector>

namespace tools::corpus {

/// One line of a corpus order: a labelled message file.
struct CorpusEntry {
    std::string index;
    bool spam;
    /// Relative to the corpus' data folder.
    std::string path;
};

/// The entries of a corpus order file, in its order: one line per message,
/// INDEX<TAB>ham|spam<TAB>PATH, empty lines skipped. Throws
/// io::file::CouldNotLoadFileException when the file cannot be read and
/// exceptions::IllegalArgumentException, naming the file and line, for a line
/// of another shape.
std::vector<CorpusEntry> readCorpusOrder(const std::string& orderFile);

}  // namespace tools::corpus

/*
 * Parses a tab-separated corpus order file into entries in file order, failing the whole read on
 * the first malformed line.
 */
#include "corpus/CorpusOrder.h"

#include <sstream>

#include "exceptions/IllegalArgumentException.h"
#include "io/file/FileHelper.h"

namespace tools::corpus {

std::vector<CorpusEntry> readCorpusOrder(const std::string& orderFile) {
    std::istringstream lines(io::file::FileHelper::loadFile(orderFile, 0));
    std::vector<CorpusEntry> entries;
    std::string line;
    // The number counts skipped empty lines too, so the error names the real line of the file.
    for (int number = 1; std::getline(lines, line); ++number) {
        if (line.empty()) {
            continue;
        }
        std::istringstream fields(line);
        CorpusEntry entry;
        std::string label;
        // The path takes the rest of the line. For example, "3\tspam" fails because it has no
        // path, and "3\tspam\t" fails because its path is empty.
        if (!std::getline(fields, entry.index, '\t') || !std::getline(fields, label, '\t') ||
            !std::getline(fields, entry.path) || entry.path.empty() ||
            (label != "ham" && label != "spam")) {
            throw exceptions::IllegalArgumentException(
                orderFile + ":" + std::to_string(number) + ": expected INDEX<TAB>ham|spam<TAB>PATH");
        }
        entry.spam = label == "spam";
        entries.push_back(std::move(entry));
    }
    return entries;
}

}  // namespace tools::corpus

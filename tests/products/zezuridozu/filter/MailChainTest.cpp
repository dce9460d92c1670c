// The whole mail chain as a user runs it: Debian's dovecot serves 200
// messages of the real-mail corpus, fetchmail fetches them through the
// filter.so that the desktop program loaded at start-up, and the program
// answers with trained stores and training off. Every message arrives byte
// for byte apart from the tag, and exactly those the classifier calls spam
// are tagged. Needs a display, a session bus, root and the corpus.

#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <thread>

#include "MailPeers.h"
#include "corpus/CorpusOrder.h"
#include "fakes/FakeStatusWatcher.h"
#include "support/PrivateRuntimeFolder.h"
#include "support/TemporaryDirectory.h"
#include "util/tagging/SpamTaggerImpl.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace tests::filter;

constexpr std::size_t MAILBOX_MESSAGES = 200;
constexpr std::size_t TRAINING_MESSAGES = 600;
// fetchmail cuts lines longer than about 8 KiB itself, on any path.
constexpr std::size_t LONGEST_LINE = 8000;

std::string readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

/// The output of a shell command line, or nullopt when it failed.
std::optional<std::string> outputOf(const char* command) {
    FILE* pipe = ::popen(command, "r");
    if (pipe == nullptr) {
        return std::nullopt;
    }
    std::string text;
    char buffer[4096];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
        text.append(buffer, got);
    }
    return ::pclose(pipe) == 0 ? std::optional(text) : std::nullopt;
}

/// A corpus message as a mail server stores it: without the mbox "From "
/// line. Nullopt for what the comparison cannot follow: lines fetchmail
/// cuts, and CR or NUL bytes of the message's own, which line-end
/// conversion on the way changes.
std::optional<std::string> storedForm(std::string message) {
    if (message.rfind("From ", 0) == 0) {
        message.erase(0, message.find('\n') + 1);
    }
    if (message.find_first_of(std::string("\r\0", 2)) != std::string::npos) {
        return std::nullopt;
    }
    std::istringstream lines(message);
    for (std::string line; std::getline(lines, line);) {
        if (line.size() > LONGEST_LINE) {
            return std::nullopt;
        }
    }
    return message;
}

std::vector<std::string> sorted(std::vector<std::string> texts) {
    std::sort(texts.begin(), texts.end());
    return texts;
}

/// Where the first message that did not arrive as expected parts from the
/// first that arrived unexpected, with some text of both.
std::string firstDifference(const std::vector<std::string>& missing,
                            const std::vector<std::string>& unexpected) {
    if (missing.empty() || unexpected.empty()) {
        return {};
    }
    const std::string& want = missing.front();
    const std::string& got = unexpected.front();
    const auto at = static_cast<std::size_t>(
        std::mismatch(want.begin(), want.end(), got.begin(), got.end()).first - want.begin());
    const std::size_t from = at < 200 ? 0 : at - 200;
    return "differs at byte " + std::to_string(at) + "\nexpected: " + want.substr(from, 400) +
           "\ndelivered: " + got.substr(from, 400) + "\n";
}

class MailChainTest : public testing::Test {
protected:
    void SetUp() override {
        // GTK finds its icon formats through the system's shared data.
        runtime.sandbox().set("XDG_DATA_DIRS", std::nullopt);
        const std::optional<std::string> data = outputOf(ZS_FETCH_CORPUS);
        ASSERT_TRUE(data) << "the real-mail corpus could not be fetched";
        corpus = data->substr(0, data->find('\n'));
        fs::copy_file(ZS_PROGRAM, program());
        fs::copy(ZS_SYSTEM_FOLDER, folder.file("system"), fs::copy_options::recursive);
        fs::remove(folder.file("system/good.dat"));
        fs::remove(folder.file("system/spam.dat"));
        chooseMessages();
        train();
        ASSERT_EQ(tool({"config", "--dir", folder.path(), "set", "TrainingMode", "2"}), 0);
    }

    std::string program() const { return folder.file("zorbel-spam-filter"); }

    int tool(std::vector<std::string> words) {
        words.insert(words.begin(), ZS_TOOL);
        return waitForProgram(startProgram(words, folder.file("tool.out")));
    }

    /// The first 200 messages of the corpus order that the comparison can
    /// follow go to the mailbox; the 600 after them train the stores.
    void chooseMessages() {
        for (const tools::corpus::CorpusEntry& entry :
             tools::corpus::readCorpusOrder(ZS_CORPUS_ORDER)) {
            if (mailbox.size() < MAILBOX_MESSAGES) {
                if (std::optional<std::string> message =
                        storedForm(readFile(corpus + "/" + entry.path))) {
                    mailbox.push_back(std::move(*message));
                }
            } else if (training.size() < TRAINING_MESSAGES) {
                training.push_back(entry);
            }
        }
    }

    void train() {
        std::vector<std::string> good{"train", "--good", "--dir", folder.path()};
        std::vector<std::string> spam{"train", "--spam", "--dir", folder.path()};
        for (const tools::corpus::CorpusEntry& entry : training) {
            (entry.spam ? spam : good).push_back(corpus + "/" + entry.path);
        }
        ASSERT_EQ(tool(good), 0) << folder.read("tool.out");
        ASSERT_EQ(tool(spam), 0) << folder.read("tool.out");
    }

    /// Every mailbox message as fetchmail should deliver it, tagged where the
    /// classifier calls the message that the proxy sees (CR LF) spam.
    std::vector<std::string> expected(std::size_t& spamCount) {
        const tests::support::TemporaryDirectory wire;
        std::vector<std::string> words{ZS_TOOL, "classify", "--sensitivity",
                                       "1",     "--dir",    folder.path()};
        for (std::size_t i = 0; i < mailbox.size(); ++i) {
            wire.write(std::to_string(i), withCrLf(mailbox[i]));
            words.push_back(wire.file(std::to_string(i)));
        }
        EXPECT_EQ(waitForProgram(startProgram(words, wire.file("verdicts"))), 0);
        std::map<std::string, std::string> categories;
        std::istringstream verdicts(wire.read("verdicts"));
        for (std::string file, probability, category; std::getline(verdicts, file, '\t') &&
                                                      std::getline(verdicts, probability, '\t') &&
                                                      std::getline(verdicts, category);) {
            categories[file] = category;
        }
        const util::tagging::SpamTaggerImpl tagger;
        std::vector<std::string> result;
        spamCount = 0;
        for (std::size_t i = 0; i < mailbox.size(); ++i) {
            const std::string message = withCrLf(mailbox[i]);
            const bool spam = categories[wire.file(std::to_string(i))] == "spam";
            spamCount += spam ? 1 : 0;
            result.push_back(
                comparable(spam ? util::tagging::applyInsertions(message, tagger.spamMarks(message))
                                : message));
        }
        return sorted(result);
    }

    std::uint32_t storeCount(const std::string& name) const {
        const std::string bytes = folder.read("system/" + name);
        std::uint32_t count = 0;
        std::copy_n(bytes.data(), std::min(bytes.size(), sizeof count),
                    reinterpret_cast<char*>(&count));
        return count;
    }

    tests::support::PrivateRuntimeFolder runtime;
    tests::support::TemporaryDirectory folder;
    std::string corpus;
    std::vector<std::string> mailbox;
    std::vector<tools::corpus::CorpusEntry> training;
};

TEST_F(MailChainTest, FetchmailThroughTheProgramGetsEveryMessageWithExactlyTheSpamTagged) {
    ASSERT_EQ(mailbox.size(), MAILBOX_MESSAGES);
    std::size_t spamCount = 0;
    const std::vector<std::string> wanted = expected(spamCount);
    // Both branches must show: a chain that tags everything or nothing fails.
    EXPECT_GE(spamCount, 20u);
    EXPECT_LE(spamCount, MAILBOX_MESSAGES - 20);

    const DovecotStand dovecot(mailbox);
    const std::uint16_t proxyPort = freePort();
    folder.write("system/filter.cfg", "port = " + std::to_string(proxyPort) +
                                          "\nverdict-timeout = 120\nserver = dove 127.0.0.1 " +
                                          std::to_string(dovecot.port()) +
                                          " plain\ndefault-server = dove\n");
    const std::uint32_t good = storeCount("good.dat");
    const std::uint32_t spam = storeCount("spam.dat");
    tests::fakes::FakeStatusWatcher tray;
    ASSERT_TRUE(tray.start());

    const pid_t running = startProgram({program(), "-minimized"}, folder.file("program.out"));
    ASSERT_GT(running, 0);
    // The answer to one request says that the window and the proxy are up.
    const tests::support::TemporaryDirectory probe;
    probe.write("probe.eml", mailbox.front());
    int asked = 3;  // no program listens yet
    const auto giveUp = std::chrono::steady_clock::now() + 60s;
    while (asked == 3 && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(100ms);
        asked = tool({"ask", "--timeout", "120", probe.file("probe.eml")});
    }
    EXPECT_EQ(asked, 0) << folder.read("program.out");
    EXPECT_TRUE(acceptsWithin(proxyPort, 30s)) << folder.read("program.out");

    const tests::support::TemporaryDirectory work;
    const tests::support::TemporaryDirectory out;
    // fetchmail would complete addresses without a host ("yyyy") itself.
    EXPECT_EQ(runFetchmail(work.path(), proxyPort, "fetchall keep no rewrite", out.path()), 0)
        << work.read("fetchmail.out");
    std::vector<std::string> delivered;
    for (const std::string& file : filesIn(out.path())) {
        delivered.push_back(comparable(file));
    }
    delivered = sorted(delivered);
    EXPECT_EQ(delivered.size(), wanted.size());
    std::vector<std::string> missing;
    std::set_difference(wanted.begin(), wanted.end(), delivered.begin(), delivered.end(),
                        std::back_inserter(missing));
    std::vector<std::string> unexpected;
    std::set_difference(delivered.begin(), delivered.end(), wanted.begin(), wanted.end(),
                        std::back_inserter(unexpected));
    EXPECT_EQ(missing.size(), 0u) << firstDifference(missing, unexpected)
                                  << folder.read("program.out");
    EXPECT_EQ(dovecot.messageCount(), MAILBOX_MESSAGES);

    ::kill(running, SIGTERM);
    EXPECT_EQ(waitForProgram(running), 0) << folder.read("program.out");
    // Training off: the verdicts taught the stores nothing.
    EXPECT_EQ(storeCount("good.dat"), good);
    EXPECT_EQ(storeCount("spam.dat"), spam);
}

}  // namespace

/*
 * Checks how tools::Arguments splits a command line: flags and valued options are taken by name
 * from the words before the first double dash, and rest() gives back what is left as files. Each
 * table row builds a fresh Arguments and calls takeFlag, takeValue and rest in that order, so what
 * rest() returns depends on the earlier calls having removed their words. A second test lists
 * command lines that must end in a UsageError.
 */
#include "Arguments.h"

#include <gtest/gtest.h>

namespace {

using Words = std::vector<std::string>;

TEST(ArgumentsTest, DoubleDashEndsTheOptions) {
    struct Row {
        const char* name;
        Words words;
        bool raw;  // what takeFlag("--raw") answers
        std::optional<std::string> dir;  // what takeValue("--dir") answers
        Words rest;
    };
    // Only the first double dash is dropped; later ones, and a lone dash, come back from rest() as
    // ordinary words.
    const Row rows[] = {
        {"options and files without a double dash", {"--raw", "a", "--dir", "d", "b"}, true, "d",
         {"a", "b"}},
        {"a file named like a flag", {"--raw", "--", "--good"}, true, std::nullopt, {"--good"}},
        {"a flag after the double dash is a file", {"--", "--raw"}, false, std::nullopt,
         {"--raw"}},
        {"an option after the double dash is two files", {"--", "--dir", "d"}, false, std::nullopt,
         {"--dir", "d"}},
        {"a second double dash is a file", {"a", "--", "--", "b"}, false, std::nullopt,
         {"a", "--", "b"}},
        {"a lone dash is a file", {"-", "--dir", "d"}, false, "d", {"-"}},
        {"nothing after the double dash", {"--dir", "d", "--"}, false, "d", {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        tools::Arguments arguments(row.words);
        EXPECT_EQ(arguments.takeFlag("--raw"), row.raw);
        EXPECT_EQ(arguments.takeValue("--dir"), row.dir);
        EXPECT_EQ(arguments.rest(), row.rest);
    }
}

TEST(ArgumentsTest, RefusesWhatCannotBeTakenApart) {
    struct Row {
        const char* name;
        Words words;
    };
    const Row rows[] = {
        {"an option's value cannot come from past the double dash", {"--dir", "--", "d"}},
        {"an option last of all", {"a", "--dir"}},
        {"an unknown option before the double dash", {"--bogus", "--", "a"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        tools::Arguments arguments(row.words);
        // Either call may throw. Both sit in one block so that each row passes whichever of them
        // refuses the words.
        EXPECT_THROW(
            {
                arguments.takeValue("--dir");
                arguments.rest();
            },
            tools::UsageError);
    }
}

}  // namespace

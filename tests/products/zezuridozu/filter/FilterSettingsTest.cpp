/*
 * Checks the filter.cfg parser on plain text. It covers which texts yield which settings, compared
 * field by field, and which texts fail with a FilterSettingsException whose message names the
 * offending line. A last test reads the installed settings file and a missing path through
 * readFilterSettings.
 */
#include "products/zezuridozu/filter/FilterSettings.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using namespace products::zezuridozu::filter;

TEST(FilterSettingsTest, TextsThatParse) {
    const struct {
        const char* name;
        std::string text;
        FilterSettings expected;
    } rows[] = {
        {"empty: the defaults", "", FilterSettings{}},
        {"comments, blanks and CR LF",
         "# proxy\r\n\r\n  port = 2110   # trailing comment\r\nverdict-timeout=30\r\n",
         [] {
             // Each expected value starts from the defaults and sets only what its text changes,
             // so the empty text must equal FilterSettings{} in every compared field.
             FilterSettings s;
             s.port = 2110;
             s.verdictTimeout = std::chrono::seconds(30);
             return s;
         }()},
        {"servers and a default",
         "server = work mail.example.org 995 tls\nserver = home\t127.0.0.1  110 plain\n"
         "default-server = home\nunlisted-security = tls\nserver-timeout = 5\n",
         [] {
             // Fields may be split by a tab or by several spaces, and servers keep the order of
             // their lines.
             FilterSettings s;
             s.servers = {{"work", "mail.example.org", 995, Security::Tls},
                          {"home", "127.0.0.1", 110, Security::Plain}};
             s.defaultServer = "home";
             s.unlistedSecurity = Security::Tls;
             s.serverTimeout = std::chrono::seconds(5);
             return s;
         }()},
    };
    // Fields are compared one by one, so a FilterSettings member left out here goes unchecked.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const FilterSettings got = parseFilterSettings(row.text);
        EXPECT_EQ(got.port, row.expected.port);
        EXPECT_EQ(got.verdictTimeout, row.expected.verdictTimeout);
        EXPECT_EQ(got.serverTimeout, row.expected.serverTimeout);
        EXPECT_EQ(got.servers, row.expected.servers);
        EXPECT_EQ(got.defaultServer, row.expected.defaultServer);
        EXPECT_EQ(got.unlistedSecurity, row.expected.unlistedSecurity);
    }
}

TEST(FilterSettingsTest, TextsThatDoNotParseNameTheLine) {
    const struct {
        const char* name;
        std::string text;
        std::string message;
    } rows[] = {
        {"no equals sign", "\nport 11110\n", "filter.cfg line 2: \"port 11110\" is no \"key = value\"."},
        {"unknown key", "prot = 1\n", "filter.cfg line 1: unknown key \"prot\"."},
        {"port zero", "port = 0", "filter.cfg line 1: \"0\" is not a number from 1 to 65535."},
        {"port too large", "port = 65536", "filter.cfg line 1: \"65536\" is not a number from 1 to 65535."},
        {"timeout with a unit", "verdict-timeout = 5s",
         "filter.cfg line 1: \"5s\" is not a number from 1 to 86400."},
        {"server short of a field", "server = a b 110",
         "filter.cfg line 1: a server is \"NAME HOST PORT plain|stls|tls\"."},
        {"unknown security", "server = a b 110 ssl",
         "filter.cfg line 1: \"ssl\" is not plain, stls or tls."},
        {"a server twice", "server = a b 110 tls\nserver = a c 110 tls",
         "filter.cfg line 2: the server \"a\" is listed twice."},
        {"default not listed", "# x\ndefault-server = nowhere\n",
         "filter.cfg line 2: the default server \"nowhere\" is not listed."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A text that parses adds a failure; an exception of another type is not caught here and
        // fails the test anyway.
        try {
            parseFilterSettings(row.text);
            ADD_FAILURE() << "parsed";
        } catch (const FilterSettingsException& failure) {
            EXPECT_EQ(failure.getMessage(), row.message);
        }
    }
}

TEST(FilterSettingsTest, TheInstalledFileParsesAndAMissingOneIsNamed) {
    EXPECT_NO_THROW(readFilterSettings(ZS_DEFAULT_FILTER_SETTINGS));
    try {
        readFilterSettings("/nonexistent/filter.cfg");
        ADD_FAILURE() << "read";
    } catch (const FilterSettingsException& failure) {
        // The message for an unreadable file names the path and carries no line number.
        EXPECT_EQ(failure.getMessage(), "cannot read /nonexistent/filter.cfg.");
    }
}

}  // namespace

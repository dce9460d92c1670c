/*
 * Checks the exception hierarchy by throwing each exception through a fixed ladder of catch
 * clauses, ordered from the most specific base to the root, and comparing which clause took it.
 * The returned text names that clause and carries the message. A second test checks that a
 * configuration exception seen through its base reference keeps its short and full texts apart.
 */
#include <gtest/gtest.h>

#include "io/file/CouldNotLoadFileException.h"
#include "util/config/ParseException.h"
#include "util/parser/CommandLineConverterException.h"
#include "windows/file/FileVersionException.h"
#include "windows/file/GetCurrentDirectoryException.h"
#include "windows/registry/RegistryValueNotFoundException.h"

namespace {

/// Which of the catch sites the program relies on receives `thrown`.
template <class Thrown>
std::string catcherOf(const Thrown& thrown) {
    // The order of the clauses matters: a more general base listed first would take every
    // exception meant for the later clauses.
    try {
        // Thrown is deduced from the argument, so the concrete exception type is thrown, not a
        // base slice of it.
        throw thrown;
    } catch (const io::IOException& caught) {
        return "io::IOException: " + caught.getMessage();
    } catch (const windows::registry::RegistryException& caught) {
        return "RegistryException: " + caught.getMessage();
    } catch (const exceptions::RuntimeException& caught) {
        return "RuntimeException: " + caught.getMessage();
    } catch (const exceptions::Exception& caught) {
        return "Exception: " + caught.getMessage();
    }
}

TEST(ExceptionTreeTest, CatchSitesReceiveTheirSubclassesOnly) {
    // A pass here needs CouldNotLoadFileException to derive from io::IOException and to keep the
    // text given to its constructor.
    EXPECT_EQ(catcherOf(io::file::CouldNotLoadFileException("load")), "io::IOException: load");
    // Though it lives under windows::file, FileVersionException must reach the io::IOException
    // clause.
    EXPECT_EQ(catcherOf(windows::file::FileVersionException("version")),
              "io::IOException: version");
    // GetCurrentDirectoryException must pass the IOException, RegistryException and
    // RuntimeException clauses and be caught only at the root.
    EXPECT_EQ(catcherOf(windows::file::GetCurrentDirectoryException("cwd")), "Exception: cwd")
        << "the current-directory exceptions sit directly under the root";
    EXPECT_EQ(catcherOf(windows::registry::RegistryValueNotFoundException("value")),
              "RegistryException: value");
    EXPECT_EQ(catcherOf(util::parser::CommandLineConverterException("quote")),
              "RuntimeException: quote");
}

TEST(ExceptionTreeTest, ConfigurationExceptionsCarryShortAndFullTexts) {
    const util::config::ParseException exception("short", "full\n\nConfiguration text:\nx=1");
    // Reading through the base reference checks that both getters work from the base type, not
    // only from ParseException.
    const util::config::ConfigException& base = exception;
    EXPECT_EQ(base.getShortMessage(), "short");
    EXPECT_EQ(base.getMessage(), "full\n\nConfiguration text:\nx=1");
}

}  // namespace

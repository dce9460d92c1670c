/*
 * Table test of expandEnvironmentStrings, which replaces %NAME% with the value of a set variable
 * and leaves unset names, unclosed marks and substituted text as they are.
 */
#include "windows/registry/ExpandEnvironmentStrings.h"

#include <gtest/gtest.h>

#include "support/XdgSandbox.h"

namespace {

TEST(ExpandEnvironmentStringsTest, ReplacesReferencesToSetVariablesOnly) {
    tests::support::XdgSandbox sandbox;
    sandbox.set("ZS_A", "alpha");
    sandbox.set("ZS_REFERENCE", "%ZS_A%");
    // Unsets ZS_UNSET so the row expecting it to stay unexpanded does not depend on the
    // surrounding environment.
    sandbox.set("ZS_UNSET", std::nullopt);
    struct Row {
        const char* name;
        const char* text;
        const char* expected;
    };
    // In "100%%ZS_A%" the marks at 3 and 4 enclose an empty name. The first % is kept and the
    // second opens the reference, giving "100%alpha".
    const Row rows[] = {
        {"empty", "", ""},
        {"a lone mark", "%", "%"},
        {"a reference", "%ZS_A%", "alpha"},
        {"inside text", "x%ZS_A%y", "xalphay"},
        {"two in a row", "%ZS_A%%ZS_A%", "alphaalpha"},
        {"unset variable stays", "%ZS_UNSET%\\x", "%ZS_UNSET%\\x"},
        {"unclosed stays", "50%ZS_A", "50%ZS_A"},
        {"empty name, then a reference", "100%%ZS_A%", "100%alpha"},
        {"a value is not expanded again", "%ZS_REFERENCE%", "%ZS_A%"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(windows::registry::expandEnvironmentStrings(row.text), row.expected);
    }
}

}  // namespace

/*
 * Checks a file-name pattern against a table of names: a pattern may hold several wildcards parted
 * by semicolons, and letter case does not count. A name ending in .mdc, a dot and six letters or
 * digits is refused even by "*", while a suffix of five, or .bak, is listed. Each row builds its
 * own FilePattern, so no state passes between rows.
 */
#include "platform/FilePattern.h"

#include <gtest/gtest.h>

TEST(FilePattern, MatchesWithoutRegardToCaseAndNeverAPendingSave)
{
    struct Case {
        const char* file;
        const char* pattern;
        bool listed;
    };
    const Case cases[] = {
        // The file selector's one pattern.
        {"disc.mdc", "*.mdc", true},
        {"DISC.MDC", "*.mdc", true},
        {"backup.mdc", "*.mdc", true},
        {"disc.mdcx", "*.mdc", false},
        {"disc.txt", "*.mdc", false},
        {".mdc", "*.mdc", true},
        {"disc.mdc", "*.MDC", true},
        // The common dialogs' kind: several patterns, spaces around them.
        {"a.txt", "*.mdc;*.txt", true},
        {"a.csv", " *.CSV ; *.txt ", true},
        {"a.csv", "*.mdc;;", false},
        // A save in progress is never offered, whatever the pattern.
        {"disc.mdc.Ab12Cd", "*", false},
        {"disc.mdc.Ab12Cd", "*.mdc*", false},
        {"DISC.MDC.ab12cd", "*.*", false},
        {"disc.mdc.bak", "*", true},
        {"disc.mdc.Ab12C", "*", true},
        // Wildcards as typed.
        {"x", "?", true},
        {"xy", "?", false},
        {"disc1.mdc", "disc?.mdc", true},
        {"[a].mdc", "[a].mdc", false},
        {"a.mdc", "[a].mdc", true},
        {"disc.mdc", "", false},
        {"disc.mdc", ";", false},
    };
    for (const Case& c : cases) {
        const FilePattern pattern(QString::fromUtf8(c.pattern));
        EXPECT_EQ(pattern.matches(QString::fromUtf8(c.file)), c.listed) << c.file << " " << c.pattern;
        // The text comes back exactly as given, with the spaces and empty parts that matching
        // passes over.
        EXPECT_EQ(pattern.text(), QString::fromUtf8(c.pattern));
    }
}

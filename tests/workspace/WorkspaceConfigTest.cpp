/*
 * Checks how three packed configuration strings are read: a user's key, a distribution centre
 * entry and a character set number. Each test runs a table of cases through one static function of
 * WorkspaceConfig and compares either the result or the number of the KelError thrown. In the
 * first two strings ® parts the fields and ®© the entries; the third groups codes in braces behind
 * a number. A search without a match is an ordinary result, while a malformed part that the search
 * has to read raises an error.
 */
#include "workspace/WorkspaceConfig.h"

#include "platform/error/KelError.h"

#include <gtest/gtest.h>

namespace {

// -1 in `error`: no error expected.
struct UserCase
{
    const char* label;
    const char* value;
    const char* login;
    const char* key; // nullptr: no entry matches
    int error;
};

// Entries are read in order and reading stops at the first match, so a malformed entry counts only
// when it is reached. A trailing ®© leaves an empty last entry: harmless after the match, error 9
// without one. An entry with a name but no key is passed over if the name differs, and gives 9 if
// it matches.
TEST(WorkspaceConfig, UserKeyOfTheFirstMatchingEntry)
{
    const UserCase cases[] = {
        {"match apart from case", "other\u00AEK_OTHER\u00AE\u00A9TESTER\u00AEK_TESTER", "tester", "K_TESTER",
         -1},
        {"first of two matches", "tester\u00AEK_FIRST\u00AE\u00A9Tester\u00AEK_SECOND", "TESTER", "K_FIRST",
         -1},
        {"further fields ignored", "tester\u00AEK_TESTER\u00AEextra", "tester", "K_TESTER", -1},
        {"matching entry with an empty key", "tester\u00AE", "tester", "", -1},
        {"no entry matches", "other\u00AEK_OTHER", "tester", nullptr, -1},
        {"empty value has no entries", "", "tester", nullptr, -1},
        {"entry without key that does not match", "other\u00AE\u00A9tester\u00AEK_TESTER", "tester",
         "K_TESTER", -1},
        {"trailing separator after the match", "tester\u00AEK_TESTER\u00AE\u00A9", "tester", "K_TESTER", -1},
        {"trailing separator without a match", "other\u00AEK_OTHER\u00AE\u00A9", "tester", nullptr, 9},
        {"empty entry before the match", "other\u00AEK\u00AE\u00A9\u00AE\u00A9tester\u00AEK_TESTER", "tester",
         nullptr, 9},
        {"matching entry without its key", "tester", "tester", nullptr, 9},
    };
    for (const UserCase& c : cases) {
        SCOPED_TRACE(c.label);
        try {
            const std::optional<QString> key =
                WorkspaceConfig::userKey(QString::fromUtf8(c.value), QString::fromUtf8(c.login));
            // Reached only when nothing was thrown, so a case that expects an error fails here if
            // the call returns.
            EXPECT_EQ(c.error, -1);
            // Tells a matching entry with an empty key from no match at all; the next comparison
            // sees an empty text for both.
            EXPECT_EQ(key.has_value(), c.key != nullptr);
            EXPECT_EQ(key.value_or(QString()), QString::fromUtf8(c.key ? c.key : ""));
        } catch (const KelError& error) {
            EXPECT_EQ(error.number(), c.error);
        }
    }
}

// When an error is expected, the fields between name and error are not compared.
struct DcCase
{
    const char* label;
    const char* value;
    const char* name;
    bool found;
    const char* code;
    bool bulk;
    const char* raisedFor;
    int raisedForCode;
    int error;
};

// An entry needs seven fields: 0 is the name, 1 the centre, 4 the bulk mark, 5 the raised-for
// login and 6 its code. Only field 0 is upper-cased, so the name must be passed in upper case:
// "demo" does not even find the entry "demo". The bulk mark has to be exactly BULK_YES. Field 6
// must be a number; empty gives 13, not 0.
TEST(WorkspaceConfig, DistributionCentreEntryOfTheEffectiveUser)
{
    const DcCase cases[] = {
        {"entry with a centre and the bulk mark",
         "OTHER\u00AEX\u00AEX\u00AEX\u00AE\u00AE\u00AE0\u00AE\u00A9DEMO\u00AEBRU\u00AEDC "
         "Brussels\u00AEDHL\u00AEBULK_YES\u00AEHK\u00AE2",
         "DEMO", true, "BRU", true, "HK", 2, -1},
        {"field 0 upper-cased matches", "demo\u00AEBRU\u00AEB\u00AEC\u00AE\u00AEHK\u00AE2", "DEMO", true,
         "BRU", false, "HK", 2, -1},
        {"lower-case effective name matches nothing",
         "demo\u00AEBRU\u00AEB\u00AEC\u00AEBULK_YES\u00AEHK\u00AE2", "demo", false, "", false, "", 0, -1},
        {"bulk mark in lower case", "DEMO\u00AEBRU\u00AEB\u00AEC\u00AEbulk_yes\u00AEHK\u00AE2", "DEMO", true,
         "BRU", false, "HK", 2, -1},
        {"empty centre, bulk kept", "DEMO\u00AE\u00AE\u00AE\u00AEBULK_YES\u00AEHK\u00AE7", "DEMO", true, "",
         true, "HK", 7, -1},
        {"first of two entries",
         "DEMO\u00AEA\u00AE\u00AE\u00AE\u00AE\u00AE1\u00AE\u00A9DEMO\u00AEB\u00AE\u00AE\u00AE\u00AE\u00AE2",
         "DEMO", true, "A", false, "", 1, -1},
        {"no entry", "OTHER\u00AEX\u00AE\u00AE\u00AE\u00AE\u00AE0", "DEMO", false, "", false, "", 0, -1},
        {"empty value", "", "DEMO", false, "", false, "", 0, -1},
        {"empty entry met first", "\u00AE\u00A9DEMO\u00AEX\u00AE\u00AE\u00AE\u00AE\u00AE0", "DEMO", false, "",
         false, "", 0, 9},
        {"entry with six fields", "DEMO\u00AEX\u00AE\u00AE\u00AE\u00AEHK", "DEMO", false, "", false, "", 0,
         9},
        {"raised-for code no number", "DEMO\u00AEX\u00AE\u00AE\u00AE\u00AEHK\u00AEtwo", "DEMO", false, "",
         false, "", 0, 13},
        {"raised-for code empty", "DEMO\u00AEX\u00AE\u00AE\u00AE\u00AEHK\u00AE", "DEMO", false, "", false, "",
         0, 13},
    };
    for (const DcCase& c : cases) {
        SCOPED_TRACE(c.label);
        try {
            const WorkspaceConfig::DcEntry entry =
                WorkspaceConfig::dcEntry(QString::fromUtf8(c.value), QString::fromUtf8(c.name));
            EXPECT_EQ(c.error, -1);
            EXPECT_EQ(entry.found, c.found);
            EXPECT_EQ(entry.code, QString::fromUtf8(c.code));
            EXPECT_EQ(entry.bulk, c.bulk);
            EXPECT_EQ(entry.raisedForLogin, QString::fromUtf8(c.raisedFor));
            EXPECT_EQ(entry.raisedForUCode, c.raisedForCode);
        } catch (const KelError& error) {
            EXPECT_EQ(error.number(), c.error);
        }
    }
}

struct CharsetCase
{
    const char* label;
    const char* value;
    const char* code;
    int charSet;
    int error;
};

// A code is listed when it stands between two ® marks, which is why "P" does not find PL. The
// number is the three characters before the brace that opens the code's group: CZ is the second
// code behind "238{" and gives 238. An unlisted code gives 0, and so does a group numbered 000.
TEST(WorkspaceConfig, CharacterSetOfANodeKey)
{
    const char* const demo = "238{\u00AEPL\u00AE\u00AECZ\u00AE}204{\u00AERU\u00AE}161{\u00AEGR\u00AE}";
    const CharsetCase cases[] = {
        {"first group", demo, "PL", 238, -1},
        {"second code of a group", demo, "CZ", 238, -1},
        {"later group", demo, "GR", 161, -1},
        {"unlisted code", demo, "NL", 0, -1},
        {"code compared exactly", demo, "pl", 0, -1},
        {"part of a code is no listing", demo, "P", 0, -1},
        {"empty value", "", "PL", 0, -1},
        {"first listing counts", "238{\u00AEPL\u00AE}204{\u00AEPL\u00AE}", "PL", 238, -1},
        {"number without leading digits", "000{\u00AEXX\u00AE}", "XX", 0, -1},
        {"no brace before the listing", "238\u00AEPL\u00AE", "PL", 0, 5},
        {"fewer than three characters before the brace", "38{\u00AEPL\u00AE}", "PL", 0, 5},
        {"three characters that are no number", "2a8{\u00AEPL\u00AE}", "PL", 0, 13},
    };
    for (const CharsetCase& c : cases) {
        SCOPED_TRACE(c.label);
        try {
            EXPECT_EQ(WorkspaceConfig::charSet(QString::fromUtf8(c.value), QString::fromUtf8(c.code)),
                      c.charSet);
            EXPECT_EQ(c.error, -1);
        } catch (const KelError& error) {
            EXPECT_EQ(error.number(), c.error);
        }
    }
}

} // namespace

/*
 * Checks the parsing of toolbar definitions without a control or a database. parse() picks the
 * entry of a key and fills a Result passed in by the caller, raising a KelError when the entry is
 * malformed, so whatever was stored before the error can still be read. parseRule() splits the
 * language rule of one face and answers with an empty optional when it is unusable. The tables of
 * cases fix the borders between accepted, ignored and refused input.
 */
#include "controls/toolbar/ToolbarDefinition.h"
#include "CaseLabel.h"
#include "TestHelpers.h"
#include "ToolbarFixture.h"

#include <gtest/gtest.h>

namespace {

using Definition = ToolbarDefinition;

TEST(ToolbarDefinition, WorkedExampleGivesOneFace)
{
    Definition::Result result;
    Definition::parse(SearchDefinition, QStringLiteral("001"), result);
    EXPECT_TRUE(result.matched);
    EXPECT_EQ(result.info, QStringLiteral("EESFGIDRW®07028®QE/BAC®AHHBIILTT"));
    EXPECT_EQ(result.masterLanguage, QStringLiteral("E"));
    ASSERT_EQ(result.faces.count(), 1);
    // The element 07028 is split: its first character is the face 0, stored last in the entry, and
    // the rest is the size 7028, stored first.
    const Definition::FaceEntry expected{QStringLiteral("7028"), QStringLiteral("QE/BAC"),
                                         QStringLiteral("AHHBIILTT"), QStringLiteral("0")};
    EXPECT_EQ(result.faces.items().front(), expected);
}

// matched is compared even when an error is expected, because the entry counts as found before its
// content is checked. The face columns matter only for error 0.
struct ParseCase
{
    const char* label;
    const char* text;
    const char* key;
    int error; // 0: the parse goes through
    bool matched;
    int faces;
    const char* faceCharacters;
};

class DefinitionParse : public ::testing::TestWithParam<ParseCase>
{
};

// The result is declared outside the try block so that it can be examined after a failure. Only
// KelError is caught; another exception would fail the test.
TEST_P(DefinitionParse, ReadsTheEntryOfTheKeyOrRefusesIt)
{
    const ParseCase& c = GetParam();
    Definition::Result result;
    int error = 0;
    try {
        Definition::parse(QString::fromUtf8(c.text), QString::fromUtf8(c.key), result);
    } catch (const KelError& e) {
        error = e.number();
    }
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(result.matched, c.matched);
    if (c.error == 0) {
        EXPECT_EQ(result.faces.count(), c.faces);
        QString characters;
        for (const auto& face : result.faces.items())
            characters += face[Definition::FaceCharacter];
        EXPECT_EQ(characters, QString::fromUtf8(c.faceCharacters));
    }
}

constexpr int Languages = Definition::LanguagesError;
constexpr int Invalid = Definition::InvalidArgument;
constexpr int Taken = Definition::KeyNotUnique;

// Only the first entry of the key is read, so the bare third entry 088 in
// first_matching_entry_only does no harm, though alone it would be invalid. A missing ® is
// reported before the languages are checked: 001 alone gives Invalid, 001® with faces gives
// Languages. Faces come in threes; a leftover 1 is ignored, but an empty element where a face
// should start is refused. Entry keys are compared exactly, face characters without regard to
// case. A missing size passes here and is refused only by DisplayFace.
INSTANTIATE_TEST_SUITE_P(
    Cases, DefinitionParse,
    ::testing::Values(
        ParseCase{"second_entry_by_key", "001EE®0100®®AHH©088EDE®1200®®BII", "088", 0, true, 1, "1"},
        ParseCase{"no_entry_of_the_key", "001EE®0100®®AHH©088EDE®1200®®BII", "099", 0, false, 0, ""},
        ParseCase{"first_matching_entry_only", "088EE®0100®®AHH©088EE®0100®®AHH©088", "088", 0, true, 1, "0"},
        ParseCase{"key_compared_exactly", "abcEE®0100®®AHH", "ABC", 0, false, 0, ""},
        ParseCase{"short_entries_never_match", "00©©001EE®0100®®AHH", "001", 0, true, 1, "0"},
        ParseCase{"languages_of_one_letter", "001E®0100®®AHH", "001", Languages, true, 0, ""},
        ParseCase{"master_not_repeated", "001EDF®0100®®AHH", "001", Languages, true, 0, ""},
        ParseCase{"empty_languages", "001®0100®®AHH", "001", Languages, true, 0, ""},
        ParseCase{"master_repeated_in_other_case", "001Ee®0100®®AHH", "001", Languages, true, 0, ""},
        ParseCase{"only_the_master", "001EE®0100®®AHH", "001", 0, true, 1, "0"},
        ParseCase{"no_face_list", "001EESF", "001", Invalid, true, 0, ""},
        ParseCase{"entry_of_the_key_alone", "001", "001", Invalid, true, 0, ""},
        ParseCase{"empty_face_list", "001EE®", "001", 0, true, 0, ""},
        ParseCase{"four_elements", "001EE®0100®®AHH®1", "001", 0, true, 1, "0"},
        ParseCase{"five_elements", "001EE®0100®®AHH®1®Q", "001", 0, true, 1, "0"},
        ParseCase{"two_faces", "001EE®0100®®AHH®1200®Q®BII", "001", 0, true, 2, "01"},
        ParseCase{"face_given_twice", "001EE®0100®®AHH®0200®®BII", "001", Taken, true, 0, ""},
        ParseCase{"face_given_twice_other_case", "001EE®a100®®AHH®A200®®BII", "001", Taken, true, 0, ""},
        ParseCase{"empty_face_element", "001EE®®®AHH", "001", Invalid, true, 0, ""},
        ParseCase{"trailing_separator", "001EE®0100®®AHH®", "001", Invalid, true, 0, ""},
        ParseCase{"face_without_size", "001EE®0®®AHH", "001", 0, true, 1, "0"}),
    CaseLabel());

// The result is filled in the order info, master language, faces. DED has master D among its
// offered languages, so the master is stored before the second face 0 raises the error. EDF fails
// at the languages, so only info is set and the master stays empty.
TEST(ToolbarDefinition, FailedParseKeepsWhatItFoundBeforeTheFailure)
{
    Definition::Result result;
    EXPECT_EQ(raised([&] {
                  Definition::parse(QStringLiteral("001DED®0100®®AHH®0®®BII"), QStringLiteral("001"), result);
              }).number(),
              Definition::KeyNotUnique);
    EXPECT_EQ(result.info, QStringLiteral("DED®0100®®AHH®0®®BII"));
    EXPECT_EQ(result.masterLanguage, QStringLiteral("D"));

    Definition::Result refused;
    const KelError error = raised(
        [&] { Definition::parse(QStringLiteral("001EDF®0100®®AHH"), QStringLiteral("001"), refused); });
    EXPECT_EQ(error.description(),
              QStringLiteral("Either master language isn't defined or no available language is defined"));
    EXPECT_EQ(refused.info, QStringLiteral("EDF®0100®®AHH"));
    EXPECT_EQ(refused.masterLanguage, QString());
}

// ToolbarControlTest.cpp has a different struct of this name; the unnamed namespace around each
// keeps them apart.
struct RuleCase
{
    const char* label;
    const char* rule;
    bool valid;
    const char* selector;
    bool restricts;
    const char* languages;
    const char* restricted;
    const char* masterOnly;
};

class LanguageRule : public ::testing::TestWithParam<RuleCase>
{
};

TEST_P(LanguageRule, SplitsAtTheFirstSlash)
{
    const RuleCase& c = GetParam();
    const auto rule = Definition::parseRule(QString::fromUtf8(c.rule));
    ASSERT_EQ(rule.has_value(), c.valid);
    // A refused rule has no value to read, so the remaining checks are skipped.
    if (!rule)
        return;
    EXPECT_EQ(rule->selectorIcon, QString::fromUtf8(c.selector));
    EXPECT_EQ(rule->restricts, c.restricts);
    EXPECT_EQ(rule->restrictedLanguages, QString::fromUtf8(c.languages));
    EXPECT_EQ(rule->restrictedIcon, QString::fromUtf8(c.restricted));
    EXPECT_EQ(rule->masterOnlyIcons, QString::fromUtf8(c.masterOnly));
}

// In QE/BAC the part before the slash gives selector Q and languages E, the part after it
// restricted icon B and master-only icons AC. Without a slash nothing is restricted, and an empty
// rule is valid. Only the first slash divides, so in QD/B/ the second becomes a master-only icon.
// A slash at the start leaves no selector and one at the end no restricted icon, so both are
// refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, LanguageRule,
    ::testing::Values(RuleCase{"worked_example", "QE/BAC", true, "Q", true, "E", "B", "AC"},
                      RuleCase{"no_master_only_icons", "QE/B", true, "Q", true, "E", "B", ""},
                      RuleCase{"no_languages", "Q/BA", true, "Q", true, "", "B", "A"},
                      RuleCase{"selector_only", "Q", true, "Q", false, "", "", ""},
                      RuleCase{"second_slash_is_an_icon", "QD/B/", true, "Q", true, "D", "B", "/"},
                      RuleCase{"empty", "", true, "", false, "", "", ""},
                      RuleCase{"slash_first", "/QB", false, "", false, "", "", ""},
                      RuleCase{"slash_last", "QE/", false, "", false, "", "", ""}),
    CaseLabel());

} // namespace

/*
 * Checks how an icon record picks its text for a language and how a collection of such records is
 * searched, extended and thinned out. The table-driven cases feed literal rows through a
 * parameterised fixture, while the collection tests start from an empty list or from the three
 * buttons that searchButtons builds. Hidden records, duplicate names and letter case get tests of
 * their own, because lookups and removals treat them differently.
 */
#include "CaseLabel.h"
#include "TestHelpers.h"
#include "controls/toolbar/clsIconInfoCollection.h"

#include <gtest/gtest.h>

namespace {

struct DescriptionCase
{
    const char* label;
    const char* description;
    int index;
    const char* expected;
};

class DescriptionFromPosition : public ::testing::TestWithParam<DescriptionCase>
{
};

// The mark ® takes two bytes in UTF-8, so both texts pass through fromUtf8 before they are
// compared.
TEST_P(DescriptionFromPosition, GivesTheLanguagesTextOrTheFirstOne)
{
    clsIconInfo record;
    record.setDescription(QString::fromUtf8(GetParam().description));
    EXPECT_EQ(record.DescriptionFromPosition(GetParam().index), QString::fromUtf8(GetParam().expected));
}

// The text is split at ®, so "®Add®Toevoegen" has an empty part 0, "Add" as part 1 and "Toevoegen"
// as part 2. An empty part or an index past the end gives part 1 instead: index 3 gives "Add". A
// plain "Add" has no part 1, so index 1 gives an empty text.
INSTANTIATE_TEST_SUITE_P(Cases, DescriptionFromPosition,
                         ::testing::Values(DescriptionCase{"first_language", "®Add®Toevoegen", 1, "Add"},
                                           DescriptionCase{"second_language", "®Add®Toevoegen", 2,
                                                           "Toevoegen"},
                                           DescriptionCase{"beyond_the_parts", "®Add®Toevoegen", 3, "Add"},
                                           DescriptionCase{"empty_part_zero", "®Add®Toevoegen", 0, "Add"},
                                           DescriptionCase{"empty_part_two", "®Add®®Ajouter", 2, "Add"},
                                           DescriptionCase{"one_part_index_zero", "Add", 0, "Add"},
                                           DescriptionCase{"one_part_index_one", "Add", 1, ""},
                                           DescriptionCase{"empty_description", "", 0, ""},
                                           DescriptionCase{"empty_description_beyond", "", 4, ""}),
                         CaseLabel());

TEST(clsIconInfo, KeyIsUnderscoreAndName)
{
    clsIconInfo record;
    record.setName(QStringLiteral("H"));
    EXPECT_EQ(record.Key(), QStringLiteral("_H"));
    record.setName(QString());
    EXPECT_EQ(record.Key(), QStringLiteral("_"));
}

// An index past the last part falls back quietly, but one below zero raises an error, which raised
// hands back so its number can be compared.
TEST(clsIconInfo, NegativeIndexIsAnError)
{
    clsIconInfo record;
    record.setDescription(QStringLiteral("®Add"));
    EXPECT_EQ(raised([&] { record.DescriptionFromPosition(-1); }).number(), KelErrors::SubscriptOutOfRange);
}

struct PositionCase
{
    const char* label;
    const char* position;
    const char* next;
    const char* previous;
};

class PositionArithmetic : public ::testing::TestWithParam<PositionCase>
{
};

// Positions run from A to Z and then from a to z, so the step from Z (90) goes to a (97), over the
// six characters between them. An empty result marks the end: z has no next and A no previous,
// while the position after an empty one is A. A digit moves by one code, so 9 is followed by a
// colon.
TEST_P(PositionArithmetic, StepsOverTheGapBetweenUpperAndLowerCase)
{
    const QString position = QString::fromUtf8(GetParam().position);
    EXPECT_EQ(clsIconInfoCollection::GetNextPosition(position), QString::fromUtf8(GetParam().next));
    EXPECT_EQ(clsIconInfoCollection::GetPreviousPosition(position), QString::fromUtf8(GetParam().previous));
}

INSTANTIATE_TEST_SUITE_P(Cases, PositionArithmetic,
                         ::testing::Values(PositionCase{"empty", "", "A", ""},
                                           PositionCase{"A", "A", "B", ""}, PositionCase{"B", "B", "C", "A"},
                                           PositionCase{"Z", "Z", "a", "Y"}, PositionCase{"a", "a", "b", "Z"},
                                           PositionCase{"y", "y", "z", "x"}, PositionCase{"z", "z", "", "y"},
                                           PositionCase{"digit", "9", ":", "8"}),
                         CaseLabel());

// Positions A, B and L leave a gap, so the last position cannot be mistaken for the number of
// records. The arguments to add are name, code, description, role and position.
clsIconInfoCollection searchButtons()
{
    clsIconInfoCollection list;
    list.add(QStringLiteral("H"), 0, QString(), QStringLiteral("H"), QStringLiteral("A"));
    list.add(QStringLiteral("I"), 0, QString(), QStringLiteral("I"), QStringLiteral("B"));
    list.add(QStringLiteral("T"), 0, QString(), QStringLiteral("T"), QStringLiteral("L"));
    return list;
}

TEST(clsIconInfoCollection, AddedRecordsAreVisibleAndEnabled)
{
    clsIconInfoCollection list;
    list.add(QStringLiteral("H"), 105, QStringLiteral("®OK"), QStringLiteral("H"), QStringLiteral("A"));
    ASSERT_EQ(list.Items().size(), 1u);
    const auto& record = *list.Items().front();
    EXPECT_EQ(record.Code(), 105);
    EXPECT_EQ(record.Description(), QStringLiteral("®OK"));
    EXPECT_TRUE(record.Visible());
    EXPECT_TRUE(record.Enabled());
}

TEST(clsIconInfoCollection, LastPositionCountsHiddenRecords)
{
    clsIconInfoCollection empty;
    EXPECT_EQ(empty.GetLastPosition(), QString());

    clsIconInfoCollection list = searchButtons();
    EXPECT_EQ(list.GetLastPosition(), QStringLiteral("L"));
    // The lower-case c ranks after L, and hiding the record does not free its position.
    list.add(QStringLiteral("Q"), 0, QString(), QStringLiteral("L"), QStringLiteral("c"));
    list.Items().back()->setVisible(false);
    EXPECT_EQ(list.GetLastPosition(), QStringLiteral("c"));

    clsIconInfoCollection catalogue;
    // A record without a position makes the last position A, unlike the empty list above, which
    // gives an empty text.
    catalogue.add(QStringLiteral("A"), 101, QString(), QStringLiteral("A"), QString());
    EXPECT_EQ(catalogue.GetLastPosition(), QStringLiteral("A"));
}

TEST(clsIconInfoCollection, HiddenRecordsAreNotFoundByPositionButCanBeRemoved)
{
    clsIconInfoCollection list = searchButtons();
    list.ItemByRole(QStringLiteral("H"))->setVisible(false);
    EXPECT_EQ(list.ItemPosition(QStringLiteral("A")), nullptr);
    // Removal by position reaches the hidden record that ItemPosition has just passed over. A
    // position no record holds, such as X below, changes nothing.
    list.RemovePosition(QStringLiteral("A"));
    EXPECT_EQ(list.Items().size(), 2u);
    EXPECT_EQ(list.ItemByKey(QStringLiteral("_H")), nullptr);
    list.RemovePosition(QStringLiteral("X"));
    EXPECT_EQ(list.Items().size(), 2u);
}

// Names need not be unique. With Q added twice, the key _Q gives the first record, role L, while
// Remove takes out the second, role M. Remove returns false when no record has the name.
TEST(clsIconInfoCollection, SearchesTakeTheFirstRemovalsTheLast)
{
    clsIconInfoCollection list;
    list.add(QStringLiteral("Q"), 0, QString(), QStringLiteral("L"), QStringLiteral("A"));
    list.add(QStringLiteral("Q"), 0, QString(), QStringLiteral("M"), QStringLiteral("B"));
    EXPECT_EQ(list.ItemByKey(QStringLiteral("_Q"))->Role(), QStringLiteral("L"));
    EXPECT_TRUE(list.Remove(QStringLiteral("Q")));
    ASSERT_EQ(list.Items().size(), 1u);
    EXPECT_EQ(list.Items().front()->Role(), QStringLiteral("L"));
    EXPECT_FALSE(list.Remove(QStringLiteral("Z")));
}

// Case has to count because A and a are two different positions.
TEST(clsIconInfoCollection, ComparisonsAreExact)
{
    const clsIconInfoCollection list = searchButtons();
    EXPECT_EQ(list.ItemByRole(QStringLiteral("h")), nullptr);
    EXPECT_EQ(list.ItemByKey(QStringLiteral("_h")), nullptr);
    EXPECT_EQ(list.ItemPosition(QStringLiteral("a")), nullptr);
    EXPECT_NE(list.ItemByRole(QStringLiteral("H")), nullptr);
}

} // namespace

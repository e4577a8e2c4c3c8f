/*
 * Checks rules of the sample lines that work on plain values, without a window or a database.
 * SampleLines covers the grid's columns, the answers typed into them, the change mark and the
 * user's stock department. CustomerCondition is tested in both directions between the search box
 * and its dialog, and Sample_pick for the request text of its list. Most tests walk a table whose
 * label names the failing row.
 */
#include "workspace/SampleLines.h"
#include "workspace/CustomerCondition.h"
#include "workspace/Sample_pick.h"

#include <gtest/gtest.h>

namespace {

using L = SampleLines;

TEST(SampleLines, TenColumnsWithTheirWidthsTypesAndTitleKeys)
{
    const Value definitions = L::definitions();
    // Stops the test on a wrong count, since the checks below read entries by position up to 9.
    ASSERT_EQ(definitions.count(), 10);
    EXPECT_EQ(definitions.at(0).toText(), QString::fromUtf8("SD_Code®©0®©1®©SD_Code®©®©String®©®©Left"));
    EXPECT_EQ(definitions.at(3).toText(), QString::fromUtf8("ASD_qty®©500®©0®©ASD_qty®©®©int®©®©Left"));
    EXPECT_EQ(definitions.at(9).toText(), QString::fromUtf8("MTNC®©0®©0®©MTNC®©®©STRING®©®©Left"));
    const std::vector<Value> keys = L::titleKeys();
    // Indexing a vector past its end is undefined, so the size must be right before keys 0 to 9
    // are read.
    ASSERT_EQ(keys.size(), 10u);
    EXPECT_TRUE(keys[0].isEmpty());
    EXPECT_EQ(keys[1].toInt(), 50);
    EXPECT_EQ(keys[2].toText(), QStringLiteral("QEL40"));
    EXPECT_EQ(keys[8].toInt(), 56);
    EXPECT_TRUE(keys[9].isEmpty());
}

// The column a click edits, for every column, on a saved action and on a new one (-1: none).
TEST(SampleLines, ClickedColumnRemapsByMode)
{
    // The index is the clicked column and the value the edited one. On a saved action column 6
    // edits itself and the others lead to 7.
    const int saved[L::ColumnCount] = {7, 7, 7, 7, 7, 7, 6, 7, 7, 7};
    // On a new action columns 0 to 2 edit nothing, 5 and 7 lead to 3, and 8 and 9 lead to 6.
    const int added[L::ColumnCount] = {-1, -1, -1, 3, 4, 3, 6, 3, 6, 6};
    for (int c = 0; c < L::ColumnCount; ++c) {
        EXPECT_EQ(L::editedColumn(true, c), saved[c]) << "saved action, column " << c;
        EXPECT_EQ(L::editedColumn(false, c), added[c]) << "new action, column " << c;
    }
    // Columns just outside the range, -1 and 10, give -1 instead of reading past a table.
    EXPECT_EQ(L::editedColumn(false, -1), -1);
    EXPECT_EQ(L::editedColumn(true, 10), -1);
}

struct AnswerCase
{
    const char* label;
    const char* column;
    const char* answer;
    const char* taken; // nullptr: refused
};

// Quantities take digits only: outer blanks and leading zeros go, while signs, separators and
// exponents are refused. 2147483647 still passes and 2147483648 does not, so an accepted quantity
// fits a 32-bit int. The flag is F or H and is put in upper case; a comment stays as typed.
// Columns that are not editable refuse whatever is entered.
TEST(SampleLines, AnswersAreCheckedByColumn)
{
    const AnswerCase cases[] = {
        {"whole quantity", "ASD_qty", "12", "12"},
        {"zero", "ASD_qty_sent", "0", "0"},
        {"blanks around", "ASD_qty", " 7 ", "7"},
        {"leading zeros", "ASD_qty_sent", "007", "7"},
        {"column name in any case", "asd_QTY", "3", "3"},
        {"negative", "ASD_qty", "-1", nullptr},
        {"fraction", "ASD_qty", "2.5", nullptr},
        {"decimal comma", "ASD_qty_sent", "2,5", nullptr},
        {"thousands separator", "ASD_qty", "1,000", nullptr},
        {"sign", "ASD_qty", "+4", nullptr},
        {"exponent", "ASD_qty", "1e3", nullptr},
        {"beyond 32 bits", "ASD_qty", "2147483648", nullptr},
        {"largest", "ASD_qty", "2147483647", "2147483647"},
        {"text", "ASD_qty_sent", "five", nullptr},
        {"flag in lower case", "handorfullflag", "f", "F"},
        {"flag", "handorfullflag", "H", "H"},
        {"other flag", "handorfullflag", "X", nullptr},
        {"two letters", "handorfullflag", "HF", nullptr},
        {"comment", "ASD_comment", "it's 5,5 cm", "it's 5,5 cm"},
        {"no other column", "SD_Desc", "Tile", nullptr},
        {"not the stock", "SD_Qty", "5", nullptr},
    };
    for (const AnswerCase& c : cases) {
        const std::optional<QString> taken =
            L::accepted(QString::fromUtf8(c.column), QString::fromUtf8(c.answer));
        if (c.taken) {
            // The value is read on the next line, which is undefined for an empty optional, so a
            // refusal here must end the test.
            ASSERT_TRUE(taken.has_value()) << c.label;
            EXPECT_EQ(*taken, QString::fromUtf8(c.taken)) << c.label;
        } else {
            EXPECT_FALSE(taken.has_value()) << c.label << ": " << taken.value_or(QString()).toStdString();
        }
    }
}

// A line marked A keeps its mark when edited, so it is not taken for a changed line that was there
// before.
TEST(SampleLines, OnlyAnUntouchedLineBecomesChanged)
{
    EXPECT_EQ(L::markAfterChange(QString()), QStringLiteral("U"));
    EXPECT_EQ(L::markAfterChange(QStringLiteral("U")), QStringLiteral("U"));
    EXPECT_EQ(L::markAfterChange(QStringLiteral("A")), QStringLiteral("A"));
}

struct DepartmentCase
{
    const char* label;
    // Each entry is the user, a single "®" and the department: 45®7 means user 45 heads department
    // 7.
    const char* managers; // as the workspace keeps them, between "®©"
    int user;
    int department;
    // True when the user's own entry holds a department that is not a whole number; the code is
    // then 0.
    bool malformed;
};

// The user number must match a whole entry from its start: in 12®3 the 3 is a department, and
// neither 4 nor 123 finds anything. No match gives 0 without the malformed flag, which tells it
// apart from an unreadable department. A bad entry of user 2 does not disturb user 3 behind it.
TEST(SampleLines, StockDepartmentOfTheEntryTheUserHeads)
{
    const DepartmentCase cases[] = {
        {"second entry", "®©12®3®©45®7®©", 45, 7, false},
        {"first entry", "®©12®3®©45®7®©", 12, 3, false},
        {"a department is not a user", "®©12®3®©45®7®©", 3, 0, false},
        {"a prefix of a user is not the user", "®©12®3®©45®7®©", 4, 0, false},
        {"nor a longer code", "®©12®3®©45®7®©", 123, 0, false},
        {"empty list", "®©®©", 1, 0, false},
        {"several digits", "®©2®15®©", 2, 15, false},
        {"not a whole number", "®©2®1a®©3®2®©", 2, 0, true},
        {"a fraction", "®©2®1.5®©", 2, 0, true},
        {"empty department", "®©2®®©3®2®©", 2, 0, true},
        {"a later entry still counts", "®©2®x®©3®2®©", 3, 2, false},
    };
    for (const DepartmentCase& c : cases) {
        const L::Department d = L::stockDepartment(QString::fromUtf8(c.managers), c.user);
        EXPECT_EQ(d.code, c.department) << c.label;
        EXPECT_EQ(d.malformed, c.malformed) << c.label;
    }
}

// Serves both directions: the first test reads condition and expects the other two, the second
// reads those two and expects condition.
struct ConditionCase
{
    const char* label;
    const char* condition;
    const char* filterValue;
    const char* sqlCondition;
};

// What the dialog is shown of the box's condition.
TEST(CustomerCondition, TheDialogShowsThePreviousTextAndOperator)
{
    // An empty condition and %% both show no text but differ in the operator, so the dialog can
    // tell a box never searched from one without a search.
    const ConditionCase cases[] = {
        {"begins", "abc%", "abc", "$val$%"}, {"contains", "%Bouw%", "Bouw", "%$val$%"},
        {"ends", "%bv", "bv", "%$val$"},     {"no search yet", "", "", ""},
        {"no search", "%%", "", "%%"},
    };
    for (const ConditionCase& c : cases) {
        const CustomerCondition::DialogValues v = CustomerCondition::toDialog(QString::fromUtf8(c.condition));
        EXPECT_EQ(v.filterValue, QString::fromUtf8(c.filterValue)) << c.label;
        EXPECT_EQ(v.sqlCondition, QString::fromUtf8(c.sqlCondition)) << c.label;
    }
}

// What the box's condition becomes after the dialog.
TEST(CustomerCondition, TheDialogsAnswerMakesTheCondition)
{
    // $val$ is replaced by the typed text in any letter case, so Bouw with $val$% gives Bouw%. The
    // two letters ab give %%, the same as a cancelled dialog, while three letters make a search.
    // The quote in o'n is not doubled at this stage.
    const ConditionCase cases[] = {
        {"contains", "%abc%", "abc", "%$val$%"},
        {"begins", "Bouw%", "Bouw", "$val$%"},
        {"token in any case", "%xyz", "xyz", "%$VAL$"},
        {"two characters", "%%", "ab", "%$val$%"},
        {"cancel", "%%", "", ""},
        {"a quote stays for the search to quote", "%o'n%", "o'n", "%$val$%"},
    };
    for (const ConditionCase& c : cases)
        EXPECT_EQ(CustomerCondition::fromDialog(QString::fromUtf8(c.filterValue),
                                                QString::fromUtf8(c.sqlCondition)),
                  QString::fromUtf8(c.condition))
            << c.label;
}

struct RequestCase
{
    const char* label;
    int type;
    const char* language;
    const char* country;
    // 0 stands for no department and is still written into the request.
    int department;
    const char* request;
};

// The picker's list request: the language cut to one character and the country to four, both
// quoted with their quotes doubled; the numbers as they are, 0 included.
TEST(Sample_pick, ListRequestQuotesAndCutsItsValues)
{
    // FRANCE becomes 'FRAN' and EN becomes 'E'. A country that looks like a placeholder is cut
    // like any other text, and the type 7 is not put in its place.
    const RequestCase cases[] = {
        {"as told", 12, "E", "GB", 3, "EXEC Vob_ActionSampleDoc_t_lst2 12, 'E', 'GB', 3"},
        {"no department", 7, "D", "NL", 0, "EXEC Vob_ActionSampleDoc_t_lst2 7, 'D', 'NL', 0"},
        {"long country", 7, "F", "FRANCE", 1, "EXEC Vob_ActionSampleDoc_t_lst2 7, 'F', 'FRAN', 1"},
        {"quote in the country", 7, "E", "O'N", 1, "EXEC Vob_ActionSampleDoc_t_lst2 7, 'E', 'O''N', 1"},
        {"long language", 7, "EN", "BE", 1, "EXEC Vob_ActionSampleDoc_t_lst2 7, 'E', 'BE', 1"},
        {"a placeholder as a value", 7, "E", "$AT_CODE$", 1,
         "EXEC Vob_ActionSampleDoc_t_lst2 7, 'E', '$AT_', 1"},
    };
    // ListRequest is called on the class itself, so no picker window has to exist.
    for (const RequestCase& c : cases)
        EXPECT_EQ(Sample_pick::ListRequest(c.type, QString::fromUtf8(c.language),
                                           QString::fromUtf8(c.country), c.department),
                  QString::fromUtf8(c.request))
            << c.label;
}

} // namespace

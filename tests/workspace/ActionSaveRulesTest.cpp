/*
 * Compares the SQL texts built by ActionStatements and the results of StockCompletion with literal
 * expected values, so no database is opened. The statement tests pin the quoting, NULLs, date
 * order and refusals down to the last blank, so a harmless-looking change of spacing fails them
 * too. The stock tests run one table of cases through check, warningList and change, which must
 * agree on the same lines and booked movements.
 */
#include "QtPrinters.h"
#include "TestHelpers.h"
#include "platform/error/KelError.h"
#include "workspace/ActionStatements.h"
#include "workspace/StockCompletion.h"

#include <gtest/gtest.h>

namespace {

using S = ActionStatements;
using C = StockCompletion;

// ---- Statements ---------------------------------------------------------------------------------

// The due date is typed day first: a locale that reads month first must not swap day and month.
TEST(ActionStatements, TheDueDateIsReadDayFirstInEveryLocale)
{
    // The United States locale is the one that would read 03/04/2024 as 4 March. The same typed
    // text must give 2024-04-03 under all three.
    const std::pair<QLocale::Language, QLocale::Territory> locales[] = {
        {QLocale::English, QLocale::UnitedStates},
        {QLocale::German, QLocale::Germany},
        {QLocale::French, QLocale::France}};
    for (const auto& [language, territory] : locales) {
        LocaleScope scope(language, territory);
        const QString statement = S::actionInsert({"C1", "", "7", "DEMO", "03/04/2024", "1023"});
        EXPECT_TRUE(statement.contains(QStringLiteral(", 1, '2024-04-03', NULL, 'M2',")))
            << statement.toStdString();
    }
    // An empty due date becomes a bare NULL, not an empty literal in quotes.
    EXPECT_TRUE(S::actionInsert({"C1", "", "7", "DEMO", "", "1023"})
                    .contains(QStringLiteral(", 1, NULL, NULL, 'M2',")));
}

// The values the user typed or chose go in as literals of their kind; a type key that is no number
// never reaches the statement.
TEST(ActionStatements, ValuesAreLiteralsOfTheirKind)
{
    // The first value is cut to 16 characters before its quote is doubled: O'Brien-0000001-X loses
    // only the X and then gains a second quote. Doubling first would count the extra quote and cut
    // one character too many, or could split a pair.
    EXPECT_EQ(
        S::actionInsert({"O'Brien-0000001-X", "", "7", "x'y", "06/05/2024", "10'23"}),
        QStringLiteral("Exec Vob_Action_ins   'O''Brien-0000001-', NULL, NULL, 7, 2, NULL, 'x''y', 1, "
                       "'2024-05-06', NULL, 'M2', NULL, '', '', NULL, NULL, NULL, NULL, NULL, '10''23'"));
    // The type key stands in the statement without quotes, so doubling quotes could not contain
    // it; a text that is no number has to throw instead.
    EXPECT_THROW(S::actionInsert({"C1", "", "7; drop table x", "DEMO", "", "1"}), KelError);

    // Code and quantity go in bare, flag and comment as quoted texts. The empty quantity sent does
    // not appear as 0 here, unlike in lineUpdate below.
    EXPECT_EQ(
        S::lineInsert("1023", "NL-0001", {"1004", "2", "F", "it's", ""}),
        QStringLiteral("EXEC Vob_ActionSampleDoc_ins '1023', 'NL-0001', 1004, NULL, 2, 'F', 'it''s', NULL"));
    EXPECT_EQ(S::movementList("10'1"), QStringLiteral("EXEC Vob_SampleDoc_Transaction_lst '10''1'"));
    EXPECT_EQ(S::actionDelete("1001", "NL-0001", "3"),
              QStringLiteral("EXEC Vob_Action_del '1001', 'NL-0001', 3"));
    // The third key of the delete is unquoted as well, so it falls under the same number rule as
    // the type key.
    EXPECT_THROW(S::actionDelete("1001", "NL-0001", "3 or 1=1"), KelError);
}

// The quantity sent of a changed line: a whole number as the editor takes it, an empty cell as 0;
// anything else is refused before a statement is made.
TEST(ActionStatements, AChangedLineWritesItsQuantitySentAsAWholeNumber)
{
    // Blanks count as empty and leading zeros are dropped, so 007 is written as 7. The quantity
    // sent is the last, unquoted argument, which is why a comma, a sign or trailing text must be
    // refused.
    const struct
    {
        const char* sent;
        const char* written; // nullptr: refused
    } cases[] = {{"7", "7"},
                 {"", "0"},
                 {"  ", "0"},
                 {"007", "7"},
                 {"2,5", nullptr},
                 {"-1", nullptr},
                 {"1); delete from x; --", nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sent);
        const S::Line line{"1004", "5", "H", "it's", QString::fromUtf8(c.sent)};
        // A refused row has no text to compare, so the loop goes on to the next one once the
        // exception is seen.
        if (!c.written) {
            EXPECT_THROW(S::lineUpdate("1001", line), KelError);
            continue;
        }
        EXPECT_EQ(S::lineUpdate("1001", line),
                  QStringLiteral("EXEC Vob_ActionSampleDoc_qel_upd '1001',1004,'it''s',") +
                      QString::fromUtf8(c.written));
    }
}

// The raised-for name is written only when it changes; both names keep their quotes doubled.
TEST(ActionStatements, TheUpdateNamesTheRaisedForUserOnlyWhenItChanges)
{
    // The first and fourth arguments are the same name here, so ACT_raisedFor is left out. The
    // where clause asks for the count that was read, 4, and the statement sets 5; if another save
    // has raised the count meanwhile, the update matches no row.
    EXPECT_EQ(
        S::actionUpdate("HKELLER", "1", 4, "HKELLER", "1001"),
        QStringLiteral("update vob_action set z_last_upd= getdate(), z_last_upd_user= 'HKELLER',  as_code=1, "
                       "iconcurrency= 5  where ac_code='1001' and iconcurrency=4"));
    EXPECT_EQ(
        S::actionUpdate("O'NEIL", "2", 1, "D'ARC", "1001"),
        QStringLiteral("update vob_action set z_last_upd= getdate(), z_last_upd_user= 'O''NEIL',  as_code=2, "
                       "iconcurrency= 2, ACT_raisedFor='D''ARC'  where ac_code='1001' and iconcurrency=1"));
    // The comment arrives with its outer quotes and gets no second pair, and $uid$ inside it stays
    // as typed. The user name is put in upper case and its quote doubled.
    EXPECT_EQ(S::commentUpdate("1001", "'a $uid$ b'", "o'neil"),
              QStringLiteral("EXEC Vob_Memo_Comment_upd '1001', 'a $uid$ b', 'N', Null, 2, 'O''NEIL'"));
}

// ---- Stock checks -------------------------------------------------------------------------------

QString text(C::Message message)
{
    // Shows a message as its number, so the expected lists do not depend on the wording of the
    // messages.
    return QStringLiteral("<%1>").arg(int(message));
}

struct CheckCase
{
    const char* label;
    std::vector<C::Line> lines;
    // Quantities already booked, by sample key; a negative number is stock that has gone out.
    C::Booked booked;
    const char* warnings;  // the list, "\r\n" between lines
    const char* overStock; // nullptr: none
    // One entry for each line, in the same order, because the loop below indexes both lists
    // together.
    std::vector<int> changes;
};

// The change is what still has to be booked: minus the quantity sent, minus what is booked. With 7
// sent and -5 booked it is -2; with nothing sent and -3 booked it is 3, which goes back into
// stock. Those 2 more pieces fit a stock of 2, but a stock of 1 makes A the over-stock sample and
// leaves the warning list empty. A booking of another sample does not count.
TEST(StockCompletion, LinesAreCheckedAgainstStockAndBookedMovements)
{
    const CheckCase cases[] = {
        {"all sent from stock", {{"1", "A", 2, 2, 10}}, {}, "", nullptr, {-2}},
        {"5 asked, 3 in stock, 3 sent",
         {{"1", "A", 5, 3, 3}},
         {},
         "\r\n<975> (A)\r\n<976> (A)",
         nullptr,
         {-3}},
        {"-5 booked, 7 sent, 2 in stock", {{"1", "A", 7, 7, 2}}, {{"1", -5}}, "\r\n<975> (A)", nullptr, {-2}},
        {"-5 booked, 7 sent, 1 in stock",
         {{"1", "A", 7, 7, 1}, {"2", "B", 1, 1, 9}},
         {{"1", -5}},
         "",
         "A",
         {-2, -1}},
        {"nothing sent comes first",
         {{"1", "A", 1, 0, 5}, {"2", "B", 1, 1, 5}},
         {},
         "\r\n<976> (A)\r\n<978> (A)",
         nullptr,
         {0, -1}},
        {"nothing sent without other warnings", {{"1", "A", 0, 0, 5}}, {}, "<978> (A)", nullptr, {0}},
        {"nothing sent, 3 booked before", {{"1", "A", 0, 0, 5}}, {{"1", -3}}, "<978> (A)", nullptr, {3}},
        {"another sample's booking", {{"1", "A", 1, 1, 1}}, {{"2", -4}}, "", nullptr, {-1}},
    };
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.label);
        const C::Result result = C::check(c.lines, c.booked);
        EXPECT_EQ(C::warningList(result.warnings, text), QString::fromUtf8(c.warnings));
        EXPECT_EQ(result.overStock.value_or(QString()), QString::fromUtf8(c.overStock ? c.overStock : ""));
        // value_or turns a missing name into an empty one, so whether there is a name at all needs
        // its own check.
        EXPECT_EQ(result.overStock.has_value(), c.overStock != nullptr);
        for (size_t i = 0; i < c.lines.size(); ++i)
            EXPECT_EQ(C::change(c.lines[i], c.booked), c.changes[i]) << "line " << i;
    }
}

} // namespace

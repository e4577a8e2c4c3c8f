/*
 * Writes values into grid columns and checks three things against each other: the text on the
 * surface, the value read back, and the order the rows take when sorted. Tests build their columns
 * from packed definitions first and add rows after that, then work through KelColumn or the grid.
 * Formatted and date columns keep their raw value in a hidden sort column beside the visible one,
 * and much of what is checked here depends on that pairing. Some tests change the default locale,
 * which the fixture's TearDown puts back.
 */
#include "CaseLabel.h"
#include "GridFixture.h"

#include "platform/text/TextFormat.h"

#include <QSignalSpy>

namespace {

// One value's way through a column: the definition's type and format, the value given to SetData
// and whether it is accepted, the text then on the surface, and the value GetData returns.
struct DataCase
{
    const char* label;
    const char* type;
    const char* format;
    Value input;
    bool stored;
    QString shown;
    Value read;
    // Rows of the table that leave this out run under the locale already in force.
    bool commaLocale = false;
};

class ColumnData : public GridFixture, public ::testing::WithParamInterface<DataCase>
{
};

TEST_P(ColumnData, StoresAndReadsByTypeAndFormat)
{
    const DataCase& c = GetParam();
    // The locale has to be in place before the value is written, because the decimal separator
    // goes into the cell's text.
    if (c.commaLocale)
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    ASSERT_TRUE(grid->SetColumns(defs({colDef({"C", "1500", "0", "F", "Title", c.type, c.format})})));
    int rows = 1;
    grid->setRows(rows);
    KelColumn* column = grid->Columns(0);
    ASSERT_NE(column, nullptr);
    EXPECT_EQ(column->SetData(0, c.input), c.stored) << c.label;
    EXPECT_EQ(cellText(0, column->ColumnIndex), c.shown) << c.label;
    const Value read = column->GetData(0);
    // The type is compared apart from the value, so that the right number in the wrong type fails
    // whatever == accepts.
    EXPECT_EQ(read.type(), c.read.type()) << c.label;
    EXPECT_TRUE(read == c.read) << c.label << ": "
                                << (read.isNull() ? "Null" : read.toString().toStdString());
}

// It has seconds on purpose in effect: the cell shows 15/03/2024 or 15/03/2024 10:20, yet GetData
// must return 10:20:30, which the shown text alone could not give.
const QDateTime kWhen(QDate(2024, 3, 15), QTime(10, 20, 30));

// Storing and reading differ by type. A null is refused by text and float columns, which leaves
// the cell empty, but accepted by dates and flags. The INT column stores 12.5 as written and
// rounds only when read, to the even 12. With the format ###0, 1234.4 shows as 1234 and still
// reads as 1234.4.
INSTANTIATE_TEST_SUITE_P(
    Types, ColumnData,
    ::testing::Values(
        DataCase{"text", "STRING", "", Value("abc"), true, "abc", Value("abc")},
        DataCase{"null text refused", "STRING", "", Value::null(), false, "", Value("")},
        DataCase{"whole number", "INT", "", Value(12), true, "12", Value(12)},
        DataCase{"whole number from a half rounds to even", "INT", "", Value(12.5), true, "12.5", Value(12)},
        DataCase{"float", "FLOAT", "", Value(1234.5), true, "1234.5", Value(1234.5)},
        DataCase{"float under a comma locale", "FLOAT", "", Value(1234.5), true, "1234,5", Value(1234.5),
                 true},
        DataCase{"float from text that is no number", "FLOAT", "", Value("abc"), false, "", Value()},
        DataCase{"null float refused", "FLOAT", "", Value::null(), false, "", Value()},
        DataCase{"formatted float reads the raw value", "FLOAT", "###0", Value(1234.4), true, "1234",
                 Value(1234.4)},
        DataCase{"formatted float under a comma locale", "FLOAT", "###0.00", Value(1234.5), true, "1234,50",
                 Value(1234.5), true},
        DataCase{"date", "DATE", "", Value(kWhen), true, "15/03/2024", Value(kWhen)},
        DataCase{"date with its own pattern", "DATE", "dd/mm/yyyy hh:nn", Value(kWhen), true,
                 "15/03/2024 10:20", Value(kWhen)},
        DataCase{"null date reads back as null", "DATE", "", Value::null(), true, "", Value::null()},
        DataCase{"zero date is empty", "DATE", "", Value(0), true, "", Value::null()},
        DataCase{"true flag", "BOOL", "", Value(true), true, "Y", Value(true)},
        DataCase{"false flag", "BOOL", "", Value(false), true, "N", Value(false)},
        DataCase{"null flag", "BOOL", "", Value::null(), true, "N", Value(false)}),
    CaseLabel());

// A number shows the text of the value itself, whichever way the column writes it: short decimals,
// long ones, halves, tiny and huge numbers, negative zero, under both decimal separators.
TEST_F(GridFixture, NumbersShowTheirOwnText)
{
    // The values press on the limits of a number's text: 0.0001 against 0.00001 and 1e14 against
    // 1e15 for the change to exponents, 123456789012345.6 and 2^52 + 1 for numbers of sixteen
    // digits, and 0.1 and 2.675 for fractions a double cannot hold exactly.
    const double numbers[] = {0,
                              1,
                              -1,
                              0.25,
                              -0.5,
                              1.75,
                              0.1,
                              0.3,
                              2.675,
                              1234.5678,
                              0.0001,
                              0.00001,
                              1.0 / 3,
                              -2.0 / 3,
                              1e14,
                              99999999999999.9,
                              123456789012345.6,
                              1e15,
                              1e20,
                              -0.0,
                              7.0000001,
                              0.12345,
                              1e-300,
                              4503599627370497.0};
    // The plain column shows the number itself. The second has a format, so its own text is
    // rounded and the full text must be looked for in its sort column.
    ASSERT_TRUE(grid->SetColumns(defs({colDef({"N", "1500", "0", "", "N", "FLOAT"}),
                                       colDef({"F", "1500", "0", "", "F", "FLOAT", "0.##"})})));
    int rows = 1;
    grid->setRows(rows);
    KelColumn* plain = grid->Columns(0);
    KelColumn* formatted = grid->Columns(1);
    for (bool comma : {false, true}) {
        QLocale::setDefault(comma ? QLocale(QLocale::German, QLocale::Germany) : QLocale::c());
        for (double d : numbers) {
            // Made after the locale is set, so that the expected text has the same separator as
            // the cell: 0.25 becomes 0,25 in the German round.
            const std::string expected = Value(d).toString().toStdString();
            ASSERT_TRUE(plain->SetData(0, Value(d)));
            EXPECT_EQ(cellText(0, plain->ColumnIndex).toStdString(), expected) << d;
            ASSERT_TRUE(formatted->SetData(0, Value(d)));
            EXPECT_EQ(cellText(0, formatted->SortSystemColumn->ColumnIndex).toStdString(), expected) << d;
        }
    }
}

// A number pattern shows what the general formatter makes of the value, however the grid gets there.
TEST_F(GridFixture, NumberPatternsShowWhatTheFormatterGives)
{
    // Between them the patterns cover optional and required digits, grouping, a bare trailing
    // point, many decimals, literal text after the number and an escaped literal before it.
    const char* patterns[] = {"###0",       "#,##0.00",  "0.0",         "0##",    "0000",
                              "#.##",       "#,###",     "0.00#",       "###0.",  "0",
                              "##0.000000", "0.0000000", "#,##0.00 kg", "\\$0.00"};
    // Several values sit where rounding is delicate: 0.125, 2.675 and 99.995 lie at or next to a
    // half, 999.5 carries into a fourth digit, and -0.004 rounds to zero at two decimals while
    // keeping a negative sign in the value.
    const double numbers[] = {0,     1,      -1,     0.5,    -0.5,    1234.5, -1234567.25, 0.125,
                              1e14,  12.345, 99.995, 0.0001, 1.0 / 3, -0.0,   1e16,        123456789.12,
                              2.675, -0.004, 999.5,  7};
    // The columns all get the name P, so the loop below must fetch them by position and not by
    // name.
    ValueList columns;
    for (const char* pattern : patterns)
        columns.push_back(Value(colDef({"P", "1500", "0", "", "P", "FLOAT", pattern})));
    ASSERT_TRUE(grid->SetColumns(Value(columns)));
    int rows = 1;
    grid->setRows(rows);
    for (bool comma : {false, true}) {
        QLocale::setDefault(comma ? QLocale(QLocale::German, QLocale::Germany) : QLocale::c());
        // Cols() leaves out the hidden sort columns, so this index counts the patterns and not the
        // surface columns.
        for (int c = 0; c < grid->Cols(); ++c) {
            KelColumn* column = grid->Columns(Value(c));
            for (double d : numbers) {
                ASSERT_TRUE(column->SetData(0, Value(d)));
                // The expected text uses the column's own FormatString, the pattern the column
                // really works with after its definition was read.
                EXPECT_EQ(cellText(0, column->ColumnIndex).toStdString(),
                          TextFormat::formatNumber(d, column->FormatString).toStdString())
                    << column->FormatString.toStdString() << " " << d;
            }
        }
    }
}

// The row is created but no cell is written, so each reading shows what its type makes of an empty
// text: INT gives 0, BOOL false, STRING an empty text and DATE Null.
TEST_F(GridFixture, EmptyCellsReadByType)
{
    ASSERT_TRUE(grid->SetColumns(defs(
        {colDef({"I", "900", "0", "", "I", "INT"}), colDef({"B", "900", "0", "", "B", "BOOL"}),
         colDef({"S", "900", "0", "", "S", "STRING"}), colDef({"D", "900", "0", "", "D", "DATE"}),
         colDef({"F", "900", "0", "", "F", "FLOAT"}), colDef({"G", "900", "0", "", "G", "FLOAT", "###0"})})));
    int rows = 1;
    grid->setRows(rows);
    EXPECT_TRUE(grid->Data(0, "I") == Value(0));
    // An empty flag cell is an unset flag.
    EXPECT_TRUE(grid->Data(0, "B") == Value(false));
    EXPECT_TRUE(grid->Data(0, "S") == Value(""));
    EXPECT_TRUE(grid->Data(0, "D").isNull());
    // A float without a format reads as Empty, while the formatted one below reads as the number
    // 0. Code that tests for a missing number has to allow for both.
    EXPECT_TRUE(grid->Data(0, "F").isEmpty());
    EXPECT_TRUE(grid->Data(0, "G") == Value(0.0));
}

// With the format Custom the column raises CustomFormatValue and shows the text that the handler
// leaves in its last argument. The signal is emitted during SetData, so the handler must be
// connected before the value is written.
TEST_F(GridFixture, CustomFormatAsksTheHost)
{
    ASSERT_TRUE(grid->SetColumns(defs({colDef({"C", "900", "0", "", "C", "STRING", "Custom"})})));
    int rows = 1;
    grid->setRows(rows);
    KelColumn* seen = nullptr;
    QObject::connect(grid.get(), &KelGrid::CustomFormatValue, grid.get(),
                     [&](Value& value, KelColumn*& column, QString& result) {
                         seen = column;
                         result = QStringLiteral("<") + value.toString() + QStringLiteral(">");
                     });
    // The lower-case name finds the column C, as lookup by name ignores case.
    KelColumn* column = grid->Columns("c");
    EXPECT_TRUE(column->SetData(0, Value("x")));
    EXPECT_EQ(seen, column);
    EXPECT_EQ(cellText(0, column->ColumnIndex), QStringLiteral("<x>"));
    // The raw value stays readable from the hidden sort column.
    EXPECT_TRUE(column->GetData(0) == Value("x"));
    // A null is refused here just as in a text column without a format.
    EXPECT_FALSE(column->SetData(0, Value::null()));
}

TEST_F(GridFixture, PictureCellShowsTheNamedBitmap)
{
    ASSERT_TRUE(grid->SetColumns(defs({colDef({"P", "900", "0", "", "P", "BITMAP"})})));
    int rows = 2;
    grid->setRows(rows);
    KelColumn* column = grid->Columns(0);
    // A picture value can have two parts joined by the separator. The cell keeps both, and GetData
    // must return them together.
    const QString value = QStringLiteral("ASC") + ColumnDefinition::Separator + QStringLiteral("up");
    EXPECT_TRUE(column->SetData(0, value));
    // The stored text has a hundred blanks in front of the value. They belong to the cell only,
    // and GetData takes them off again.
    EXPECT_EQ(cellText(0, 0), QString(100, QLatin1Char(' ')) + value);
    EXPECT_TRUE(column->GetData(0) == Value(value));
    // cellPicture() answers for the current cell, so the cell is made current first. Surface row 1
    // is data row 0, below the header.
    grid->Grid->setRow(1);
    grid->Grid->setCol(0);
    EXPECT_FALSE(grid->Grid->cellPicture().isNull());

    EXPECT_TRUE(column->SetData(1, Value("")));
    EXPECT_EQ(cellText(1, 0), QString());
    // A bitmap the program does not have leaves the cell without a picture, still stored.
    EXPECT_TRUE(column->SetData(1, Value("NO_SUCH_BITMAP")));
    grid->Grid->setRow(2);
    EXPECT_TRUE(grid->Grid->cellPicture().isNull());
}

// Hosts count and index only the columns they defined, while ColumnIndex gives the place on the
// surface, where each sort column stands directly after its owner.
TEST_F(GridFixture, SortColumnsStayHiddenFromHosts)
{
    ASSERT_TRUE(grid->SetColumns(
        defs({colDef({"D", "900", "0", "", "D", "DATE"}), colDef({"N", "900", "0", "", "N", "FLOAT", "###0"}),
              colDef({"S", "900", "0", "", "S", "STRING"})})));
    EXPECT_EQ(grid->Cols(), 3);
    // The date and the formatted number bring one sort column each and the text none, so 3 + 2 =
    // 5, with the defined columns at 0, 2 and 4. The row limit follows from this count: 350000 / 5
    // = 70000, less one.
    EXPECT_EQ(grid->Grid->cols(), 5);
    EXPECT_EQ(grid->Columns(0)->ColumnIndex, 0);
    EXPECT_EQ(grid->Columns(1)->ColumnIndex, 2);
    EXPECT_EQ(grid->Columns(2)->ColumnIndex, 4);
    KelColumn* dateSort = grid->Columns(0)->SortSystemColumn;
    ASSERT_NE(dateSort, nullptr);
    EXPECT_TRUE(dateSort->IsSortSystemColumn);
    EXPECT_EQ(dateSort->FieldType, 129);
    EXPECT_EQ(dateSort->Width(), 0);
    EXPECT_EQ(grid->Columns(1)->SortSystemColumn->FieldType, 4);
    EXPECT_EQ(grid->Columns(2)->SortSystemColumn, nullptr);
    // 350000 cells over five surface columns.
    EXPECT_EQ(grid->MaxRows(), 69999);

    int rows = 1;
    grid->setRows(rows);
    grid->setData(0, "D", Value(QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9))));
    // The sort text runs from year to second with fixed widths, so comparing it as text gives the
    // order in time. The shown form 05/03/2024 would sort by day first.
    EXPECT_EQ(cellText(0, 1), QStringLiteral("20240305 07:08:09"));
}

// Lookup tries a number before a name. The second column is named 2 so that the two readings lead
// to different columns.
TEST_F(GridFixture, ColumnsLookUpByIndexOrName)
{
    ASSERT_TRUE(grid->SetColumns(defs({colDef({"A", "900", "0", "", "A"}), colDef({"2", "900", "0", "", "B"}),
                                       colDef({"QTY", "900", "0", "", "C"})})));
    // A text made of digits counts as an index, so this finds the third column, QTY, and not the
    // one named 2.
    EXPECT_EQ(grid->Columns(Value("2"))->Name, QStringLiteral("QTY"));
    EXPECT_EQ(grid->Columns(Value("qty"))->Name, QStringLiteral("QTY"));
    // An Empty value stands for index 0, and the 1.4 below is rounded to index 1.
    EXPECT_EQ(grid->Columns(Value())->Name, QStringLiteral("A"));
    EXPECT_EQ(grid->Columns(Value(1.4))->Name, QStringLiteral("2"));
    // Index 3 is one past the last column. This, a negative index, one far too large and an
    // unknown name give a null pointer, so callers must test the result.
    EXPECT_EQ(grid->Columns(Value(3)), nullptr);
    EXPECT_EQ(grid->Columns(Value(-1)), nullptr);
    EXPECT_EQ(grid->Columns(Value(70000)), nullptr);
    EXPECT_EQ(grid->Columns(Value("nope")), nullptr);
}

// The width abc breaks the second definition. The good first one is not kept, and the column that
// was there before the call is gone too, so a failed SetColumns leaves the grid with no columns.
TEST_F(GridFixture, SetColumnsRefusesABrokenDefinitionWhole)
{
    ASSERT_TRUE(grid->SetColumns(defs({colDef({"A", "900", "0", "", "A"})})));
    EXPECT_FALSE(
        grid->SetColumns(defs({colDef({"A", "900", "0", "", "A"}), colDef({"B", "abc", "0", "", "B"})})));
    EXPECT_EQ(grid->Cols(), 0);
    EXPECT_EQ(grid->Grid->cols(), 0);
    EXPECT_EQ(grid->KeyCount(), 0);
    EXPECT_FALSE(grid->SetColumns(Value("not a list")));
    // An empty list is valid and also ends with no columns; only the return value tells it from a
    // refusal.
    EXPECT_TRUE(grid->SetColumns(Value(ValueList{})));
    EXPECT_EQ(grid->Cols(), 0);
}

// The last part of these definitions names the measure, and CalculateMeasure works by it on a sum
// and a count passed in.
TEST_F(GridFixture, ColumnStatistics)
{
    ASSERT_TRUE(
        grid->SetColumns(defs({colDef({"N", "900", "0", "", "N", "INT", "", "", "", "", "AVG"}),
                               colDef({"S", "900", "0", "", "S", "STRING", "", "", "", "", "MAX"})})));
    grid->setUnBound(true);
    for (int v : {5, 9, 9, 2})
        ASSERT_TRUE(grid->AddLine(row({v, "x"})));
    KelColumn* n = grid->Columns("N");
    // A start value that is no row index shows whether the call wrote a position.
    int at = -7;
    EXPECT_TRUE(n->GetMax(at) == Value(9));
    // The 9 stands in rows 1 and 2, and the first of them is reported.
    EXPECT_EQ(at, 1);
    EXPECT_TRUE(n->GetMin(at) == Value(2));
    EXPECT_EQ(at, 3);
    EXPECT_EQ(n->GetSum().toLong(), 25);
    EXPECT_TRUE(grid->Columns("S")->GetSum() == Value(0));
    // AVG divides the sum by the count, 25 / 4 = 6.25. A count of zero or a sum that is no number
    // gives the text ERR, and a text column gives N/A, so callers must expect text as well as
    // numbers.
    EXPECT_DOUBLE_EQ(n->CalculateMeasure(Value(25), Value(4)).toDouble(), 6.25);
    EXPECT_TRUE(n->CalculateMeasure(Value(25), Value(0)) == Value("ERR"));
    EXPECT_TRUE(n->CalculateMeasure(Value("x"), Value(2)) == Value("ERR"));
    EXPECT_TRUE(grid->Columns("S")->CalculateMeasure(Value(1), Value(1)) == Value("N/A"));
}

// An empty date reads as null, which no comparison takes: the extremes are those of the dates given.
TEST_F(GridFixture, ExtremesOfADateColumnPassOverEmptyDates)
{
    ASSERT_TRUE(grid->SetColumns(defs({colDef({"D", "900", "0", "", "D", "DATE"})})));
    grid->setUnBound(true);
    const QDateTime early(QDate(2024, 1, 5), QTime(8, 0));
    const QDateTime late(QDate(2024, 6, 1), QTime(8, 0));
    // A grid with one column takes a bare value as its line, without a list around it. Row 0 is
    // null here, so a search that started from the first row without testing it would have nothing
    // to compare with.
    for (const Value& v :
         {Value::null(), Value(late), Value(early), Value::null(), Value(late), Value(early)})
        ASSERT_TRUE(grid->AddLine(v));
    KelColumn* d = grid->Columns("D");
    int at = -7;
    EXPECT_TRUE(d->GetMax(at) == Value(late));
    EXPECT_EQ(at, 1) << "the first row of equal extremes";
    EXPECT_TRUE(d->GetMin(at) == Value(early));
    EXPECT_EQ(at, 2);

    // Setting the columns again drops the earlier rows. If they stayed, GetMax below would still
    // find a date.
    ASSERT_TRUE(grid->SetColumns(defs({colDef({"D", "900", "0", "", "D", "DATE"})})));
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(grid->AddLine(Value::null()));
    at = -7;
    EXPECT_TRUE(grid->Columns("D")->GetMax(at).isEmpty()) << "no date, no extreme";
    EXPECT_EQ(at, -7);
}

// Without rows the maximum is Empty and the position argument keeps what the caller put there,
// while the sum is a plain 0.
TEST_F(GridFixture, ColumnStatisticsOfAnEmptyGrid)
{
    ASSERT_TRUE(grid->SetColumns(defs({colDef({"N", "900", "0", "", "N", "INT"})})));
    int at = -7;
    EXPECT_TRUE(grid->Columns(0)->GetMax(at).isEmpty());
    EXPECT_EQ(at, -7);
    EXPECT_TRUE(grid->Columns(0)->GetSum() == Value(0));
}

TEST_F(GridFixture, ColumnSortAndHeaderMark)
{
    ASSERT_TRUE(grid->SetColumns(defs({colDef({"N", "900", "0", "", "N", "FLOAT", "###0"})})));
    grid->setUnBound(true);
    for (double v : {10.0, 9.5, 100.0})
        ASSERT_TRUE(grid->AddLine(v));
    KelColumn* n = grid->Columns(0);
    // A column without a sort direction does not sort: the call returns false and the rows keep
    // their order.
    EXPECT_FALSE(n->Sort());
    EXPECT_TRUE(grid->Data(0, 0) == Value(10.0));
    // Setting the direction marks the header cell at once, before any sort has run.
    n->setSortDirection(1);
    grid->Grid->setRow(0);
    grid->Grid->setCol(0);
    EXPECT_FALSE(grid->Grid->cellPicture().isNull());
    // Sorted by the raw values of the hidden column ("10" and "10" on show), with a current row.
    grid->setRow(1);
    EXPECT_TRUE(n->Sort());
    // 10 and 9.5 both show as 10, so only the raw values can bring 9.5 to the top.
    EXPECT_TRUE(grid->Data(0, 0) == Value(9.5));
    EXPECT_TRUE(grid->Data(2, 0) == Value(100.0));
    // Direction 2 sorts downwards. No row is current this time, so sorting is covered both with
    // and without one.
    n->setSortDirection(2);
    grid->DeselectRow();
    EXPECT_TRUE(n->Sort());
    EXPECT_TRUE(grid->Data(0, 0) == Value(100.0));
}

TEST_F(GridFixture, ColumnSortKeysOnTheHiddenColumnWithARowCurrent)
{
    ASSERT_TRUE(grid->SetColumns(defs({colDef({"C", "900", "0", "", "C", "STRING", "CUSTOM"})})));
    // The shown text runs against the raw values, so the two orders differ.
    QObject::connect(grid.get(), &KelGrid::CustomFormatValue, grid.get(),
                     [](Value& v, KelColumn*&, QString& r) {
                         // Mirrors the letter: z shows as a, y as b and x as c. Sorting by the
                         // shown text would put z first, while the raw values put x first.
                         r = QString(QChar(u'a' + ('z' - v.toString().at(0).toLatin1())));
                     });
    grid->setUnBound(true);
    for (const char* v : {"z", "x", "y"})
        ASSERT_TRUE(grid->AddLine(Value(v)));
    grid->setRow(1);
    KelColumn* c = grid->Columns(0);
    c->setSortDirection(1);
    EXPECT_TRUE(c->Sort());
    EXPECT_TRUE(grid->Data(0, 0) == Value("x"));
    EXPECT_TRUE(grid->Data(2, 0) == Value("z"));
}

// Covers text converted through a code page in a column that also has a sort column. Both cells
// must hold the result of a single conversion.
TEST_F(GridFixture, CodePageColumnsStoreByteCodedTextOnce)
{
    ASSERT_TRUE(grid->SetColumns(defs({colDef({"T", "900", "0", "", "T", "", "Custom"})})));
    grid->setCodepage(1250);
    KelColumn* column = grid->Columns(0);
    // The definition gives no type, so it is set by hand, and EnsureSortColumn then has to give
    // the sort column the same one.
    column->FieldType = 8;
    grid->EnsureSortColumn(column);
    ASSERT_EQ(column->SortSystemColumn->FieldType, 8);
    int rows = 1;
    grid->setRows(rows);
    EXPECT_TRUE(column->SetData(0, QStringLiteral("\u0142\u00F3d\u017A")));
    // In code page 1250 the first letter is byte B3, the second F3 and the last 9F. Those bytes
    // read as Western characters give U+00B3, U+00F3 and U+0178, while the d stays as it is.
    const QString byteCoded = QStringLiteral("\u00B3\u00F3d\u0178");
    EXPECT_EQ(cellText(0, 0), byteCoded);
    EXPECT_EQ(cellText(0, 1), byteCoded);
    EXPECT_TRUE(column->GetData(0) == Value(byteCoded));
}

} // namespace

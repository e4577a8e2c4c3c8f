/*
 * Exercises a worksheet in memory, without writing a file: how it stores and shows values, and how
 * its cells, widths and looks move when columns are deleted or rows inserted. Each test gets a
 * started application with one new workbook and works on that workbook's first sheet. Rows and
 * columns count from 1, and input the sheet cannot take is expected as a KelError that leaves the
 * earlier content in place.
 */
#include "platform/office/Worksheet.h"
#include "CaseLabel.h"
#include "OfficeFixture.h"
#include "TestHelpers.h"
#include "platform/office/SpreadsheetApp.h"
#include "platform/office/Workbook.h"

namespace {

class WorksheetTest : public OfficeFixture
{
protected:
    void SetUp() override
    {
        // The fixture's own set-up comes first, because the application started next runs in the
        // surroundings it prepares.
        OfficeFixture::SetUp();
        book = SpreadsheetApp::start()->addWorkbook();
        sheet = book->worksheet(1);
    }

    Workbook* book = nullptr;
    Worksheet* sheet = nullptr;
};

// One value given to a cell, the type the sheet must keep it as and the text it must show. The
// label names the case in the test output.
struct TypingCase
{
    const char* label;
    Value given;
    Value::Type kept;
    QString shown;
};

class WorksheetTyping : public WorksheetTest, public ::testing::WithParamInterface<TypingCase>
{
};

TEST_P(WorksheetTyping, KeepsEachValueByItsType)
{
    const TypingCase& c = GetParam();
    sheet->setValue(2, 3, c.given);
    EXPECT_EQ(sheet->value(2, 3).type(), c.kept);
    EXPECT_EQ(sheet->text(2, 3), c.shown);
}

// Whole numbers are kept as Double, and null becomes an empty cell. Strings are not interpreted:
// "123" and "=SUM(A1:A9)" stay texts. One leading apostrophe is taken off as the text mark, so
// "''quoted'" keeps its second one and shows as "'quoted'".
INSTANTIATE_TEST_SUITE_P(
    Values, WorksheetTyping,
    ::testing::Values(
        TypingCase{"whole_number", Value(42), Value::Type::Double, "42"},
        TypingCase{"real_number", Value(2.5), Value::Type::Double, "2.5"},
        TypingCase{"flag", Value(true), Value::Type::Bool, "TRUE"},
        TypingCase{"date", Value(QDate(2024, 2, 29)), Value::Type::Date, "29/02/2024"},
        TypingCase{"date_and_time", Value(QDate(2024, 2, 29), QTime(13, 5, 9)), Value::Type::Date,
                   "29/02/2024 13:05:09"},
        TypingCase{"empty", Value(), Value::Type::Empty, ""},
        TypingCase{"null", Value::null(), Value::Type::Empty, ""},
        TypingCase{"text", Value("abc"), Value::Type::String, "abc"},
        TypingCase{"apostrophe_marks_text", Value("'0012"), Value::Type::String, "0012"},
        TypingCase{"only_one_apostrophe_is_the_mark", Value("''quoted'"), Value::Type::String, "'quoted'"},
        TypingCase{"formula_text_stays_text", Value("=SUM(A1:A9)"), Value::Type::String, "=SUM(A1:A9)"},
        TypingCase{"number_text_stays_text", Value("123"), Value::Type::String, "123"}),
    CaseLabel());

TEST_F(WorksheetTest, CutsTextToWhatACellHoldsWithoutSplittingACharacter)
{
    sheet->setValue(1, 1, Value(QString(40000, QLatin1Char('x'))));
    EXPECT_EQ(sheet->text(1, 1).size(), Worksheet::MaxTextLength);

    // A character outside the basic plane takes two units; one cut in half would be no character.
    const QString pair = QString::fromUcs4(U"\U0001F600");
    // The text is one unit longer than a cell holds, since the pair takes two. A plain cut at the
    // limit would keep the first half of the pair, so the whole character has to go and the length
    // ends one below the limit.
    sheet->setValue(1, 2, Value(QString(Worksheet::MaxTextLength - 1, QLatin1Char('y')) + pair));
    EXPECT_EQ(sheet->text(1, 2).size(), Worksheet::MaxTextLength - 1);
    EXPECT_FALSE(sheet->text(1, 2).back().isHighSurrogate());
}

TEST_F(WorksheetTest, RowOfValuesIsTakenWholeOrNotAtAll)
{
    sheet->setRowValues(3, 2, {Value("a"), Value(1), Value(QDate(2020, 1, 1))});
    EXPECT_EQ(sheet->text(3, 2), "a");
    EXPECT_EQ(sheet->value(3, 3).toDouble(), 1.0);
    EXPECT_TRUE(sheet->value(3, 4).isDate());

    // A list is no cell value. The "b" before it would be valid by itself, so finding "a" still in
    // place shows that the row is checked in full before its first cell is written.
    const KelError e = raised([&] { sheet->setRowValues(3, 2, {Value("b"), Value(ValueList{Value(1)})}); });
    EXPECT_EQ(e.number(), KelErrors::TypeMismatch);
    EXPECT_EQ(sheet->text(3, 2), "a");

    // The first value fits in the last column, the second would fall beyond it.
    EXPECT_EQ(raised([&] {
                  sheet->setRowValues(1, Worksheet::MaxColumns, {Value(1), Value(2)});
              }).number(),
              SpreadsheetApp::ApplicationDefinedError);
    // Row 0 lies outside the sheet, as rows start at 1.
    EXPECT_EQ(raised([&] { sheet->setValue(0, 1, Value(1)); }).number(),
              SpreadsheetApp::ApplicationDefinedError);
}

TEST_F(WorksheetTest, UsedRangeCoversValuesAndLooks)
{
    EXPECT_TRUE(sheet->usedRange().isEmpty());
    sheet->setValue(2, 3, Value("x"));
    sheet->setValue(5, 2, Value(1));
    // The area is given as top, left, bottom, right. Cells (2, 3) and (5, 2) span rows 2 to 5 and
    // columns 2 to 3, although neither of them is a corner at the top left.
    EXPECT_EQ(sheet->usedRange(), Worksheet::Area::cells(2, 2, 5, 3));
    // A look alone, on a cell without a value, also widens the used range.
    sheet->format(Worksheet::Area::cells(7, 6, 7, 6), CellStyle{.bold = true});
    EXPECT_EQ(sheet->usedRange(), Worksheet::Area::cells(2, 2, 7, 6));
}

// The shipment list's formatting of an exported day: technical columns removed, a title row put
// above the column titles, the columns fitted, bands of colour over the rows.
TEST_F(WorksheetTest, HostCanReshapeTheRowsAfterTheyAreIn)
{
    sheet->setRowValues(1, 1, {Value("'Code"), Value("'Hidden"), Value("'Customer")});
    sheet->setRowValues(2, 1, {Value("'A/1"), Value(7), Value("'Pieters & Zonen")});
    sheet->setRowValues(3, 1, {Value("'A/2"), Value(8), Value("'Lefèvre")});
    sheet->setColumnWidth(3, 3, 30);

    // Column 3 becomes column 2 and has to bring its width of 30 along with its texts.
    sheet->deleteColumns(2);
    EXPECT_EQ(sheet->text(2, 2), "Pieters & Zonen");
    EXPECT_DOUBLE_EQ(sheet->columnWidth(2), 30);

    sheet->insertRows(1);
    EXPECT_EQ(sheet->text(1, 1), "");
    EXPECT_EQ(sheet->text(2, 1), "Code");
    EXPECT_EQ(sheet->text(4, 1), "A/2");

    sheet->autoFitColumns(1, 2);
    // Fitting replaces the width set earlier. Column 2 holds a text of 15 characters, column 1
    // none longer than 4.
    EXPECT_GT(sheet->columnWidth(2), sheet->columnWidth(1));
    sheet->setColumnWidth(1, 1, 0);
    EXPECT_EQ(sheet->columnWidth(1), 0);

    sheet->format(Worksheet::Area::rows(3, 4), CellStyle{.interiorColor = 13431551});
    EXPECT_EQ(sheet->style(3, 1).interiorColor, 13431551);
    // Cells a coloured row gets later take its colour.
    sheet->setValue(4, 9, Value("late"));
    EXPECT_EQ(sheet->style(4, 9).interiorColor, 13431551);
    // Row 2 holds the column titles and lies just above the coloured rows, so it stays plain.
    EXPECT_FALSE(sheet->style(2, 1).interiorColor.has_value());

    sheet->format(Worksheet::Area::cells(2, 1, 2, 2), CellStyle{.bold = true, .italic = true});
    // Only the font size is named, so bold and italic from the call before must survive.
    sheet->format(Worksheet::Area::cells(2, 1, 2, 1), CellStyle{.fontSize = 14});
    const CellStyle merged = sheet->style(2, 1);
    EXPECT_EQ(merged.bold, true);
    EXPECT_EQ(merged.italic, true);
    EXPECT_EQ(merged.fontSize, 14.0);

    // New rows before a formatted row take the look of the row above them.
    sheet->insertRows(4);
    // Row 4 is new and takes its colour from row 3. The old row 4 has moved to row 5 with its
    // text.
    EXPECT_EQ(sheet->rowStyle(4).interiorColor, 13431551);
    EXPECT_EQ(sheet->text(5, 1), "A/2");
}

TEST_F(WorksheetTest, ActivatingASheetMakesItsWorkbookTheActiveOne)
{
    SpreadsheetApp* app = SpreadsheetApp::running();
    Workbook* second = app->addWorkbook();
    // Adding a workbook makes it the active one, which is why the first sheet has to be activated
    // to get back.
    EXPECT_EQ(app->activeWorkbook(), second);
    EXPECT_EQ(second->name(), "Book2");
    sheet->activate();
    EXPECT_EQ(app->activeWorkbook(), book);
    EXPECT_EQ(app->activeSheet(), sheet);
    EXPECT_EQ(sheet->application(), app);
    // A new workbook has a single sheet, and asking for one it lacks gives null instead of an
    // error.
    EXPECT_EQ(book->worksheet(2), nullptr);
}

} // namespace

/*
 * Exports grids to spreadsheet workbooks and reads the written file back cell by cell. One route,
 * ExportToExcel, writes the rows the grid holds; the other, ExportToExcel2, runs the grid's
 * requests again and writes what the database returns. Both raise AfterExcelExport, so the tests
 * count that signal to see how far an export came, and one handler edits the sheet before it is
 * handed over. The fixture's desktop records the opened workbooks, and lastExport() gives a reader
 * for the latest one. Failing exports are also checked for what they leave behind: the hourglass
 * depth, the running application and files in the folder.
 */
#include "CaseLabel.h"
#include "GridOutputFixture.h"
#include "TestDatabase.h"
#include "TestHelpers.h"
#include "platform/error/KelError.h"
#include "platform/office/Worksheet.h"
#include "platform/text/CodePages.h"

#include <QSignalSpy>
#include <QTest>

namespace {

using GridExport = GridOutputFixture;

// One grid of every kind of column, as screens define them, in a locale that writes decimals with
// a comma; the values a spreadsheet would misread are there: quotes, a leading "=", long texts,
// empty dates.
class EveryColumnType : public GridOutputFixture
{
protected:
    // The columns land in sheet columns A to H in the order given here, which the cell references
    // in the tests rely on. With titles, the three rows added below become sheet rows 2 to 4.
    void SetUp() override
    {
        GridOutputFixture::SetUp();
        grid->setUnBound(true);
        ASSERT_TRUE(grid->SetColumns(defs(
            {colDef({"TXT", "1500", "1", "", "Text", "STRING"}), colDef({"NR", "800", "0", "", "Nr", "INT"}),
             colDef({"AMOUNT", "900", "0", "", "Amount", "FLOAT"}),
             colDef({"WHEN", "1200", "0", "", "When", "DATE"}), colDef({"OK", "500", "0", "", "Ok", "BOOL"}),
             colDef({"PIC", "500", "0", "", "Pic", "BITMAP"}),
             colDef({"OTHER", "900", "0", "", "Other", "MONEY"}),
             colDef({"CP", "900", "0", "", "Coded", "STRING"})})));
        // The definition names this column STRING; its type is changed by hand before rows are
        // added, so that column H covers the code page kind of text as well.
        grid->Columns("CP")->FieldType = KelColumn::TypeCodePageText;
        grid->setCodepage(1252);
        ASSERT_TRUE(grid->AddLine(row(
            {"O'Brien \"big\" & <co>", 7, 2.5, Value(QDate(2024, 2, 29)), true, "EXCEL", "=1+2", "plain"})));
        // The missing date comes in two forms, a null here and an empty value in the next row.
        // Neither may produce a cell.
        ASSERT_TRUE(grid->AddLine(row({"=HYPERLINK(\"http://example.invalid\",\"x\")", -3, 1234.125,
                                       Value::null(), false, "", "@SUM(A1)", "-2+3"})));
        ASSERT_TRUE(grid->AddLine(row({longText, 0, 0.0, Value(), false, "", "+1", ""})));
    }

    // 2003 characters with a distinct ending, so a text cut short anywhere fails the comparison.
    // Both members are built with the fixture, before SetUp() runs, so the comma locale is already
    // chosen when the grid gets its rows.
    const QString longText = QString(2000, QLatin1Char('a')) + QStringLiteral("end");
    LocaleScope comma{QLocale::Dutch, QLocale::Netherlands};
};

TEST_F(EveryColumnType, WorkbookHoldsEachValueWithItsColumnsType)
{
    QSignalSpy after(grid.get(), &KelGrid::AfterExcelExport);
    EXPECT_TRUE(grid->ExportToExcel(true).toBool());
    EXPECT_EQ(after.count(), 1);
    const XlsxSheetReader sheet = lastExport();
    ASSERT_TRUE(sheet.ok());

    // Titles as texts over the data.
    EXPECT_EQ(sheet.at("A1").value, "Text");
    EXPECT_EQ(sheet.at("H1").value, "Coded");
    // One title row and three data rows.
    EXPECT_EQ(sheet.lastRow(), 4);

    EXPECT_EQ(sheet.at("A2").type, "inlineStr");
    EXPECT_EQ(sheet.at("A2").value, "O'Brien \"big\" & <co>");
    // A cell without a type attribute is a number in the workbook format, so the empty string is
    // what proves that 7 was not written as text.
    EXPECT_EQ(sheet.at("B2").type, "");
    EXPECT_EQ(sheet.at("B2").value, "7");
    // The file needs a decimal point whatever the locale; a value formatted the Dutch way would
    // read "2,5".
    EXPECT_EQ(sheet.at("C2").value, "2.5");
    EXPECT_EQ(sheet.at("C3").value, "1234.125");
    // Spreadsheet dates are day numbers: 1 January 2024 is 45292, and 31 days of January plus 28
    // more give 45351 for 29 February.
    EXPECT_EQ(sheet.at("D2").value, "45351");
    EXPECT_EQ(sheet.at("D2").numberFormat, "dd/mm/yyyy");
    EXPECT_FALSE(sheet.cell("D3").has_value());
    EXPECT_FALSE(sheet.cell("D4").has_value());
    EXPECT_EQ(sheet.at("E2").type, "b");
    // False is written as 0 and keeps its cell, unlike a missing date.
    EXPECT_EQ(sheet.at("E3").value, "0");
    EXPECT_EQ(sheet.at("F2").type, "inlineStr");
    // A picture column exports the name of its picture as text.
    EXPECT_EQ(sheet.at("F2").value, "EXCEL");

    // Whatever a text begins with, it stays a text in every kind of column.
    for (const char* ref : {"A3", "G2", "G3", "G4", "H3"}) {
        // Names the cell in the failure message, which the loop would otherwise hide.
        SCOPED_TRACE(ref);
        EXPECT_EQ(sheet.at(ref).type, "inlineStr");
        EXPECT_FALSE(sheet.at(ref).isFormula);
    }
    EXPECT_EQ(sheet.at("A3").value, "=HYPERLINK(\"http://example.invalid\",\"x\")");
    EXPECT_EQ(sheet.at("G2").value, "=1+2");
    EXPECT_EQ(sheet.at("H3").value, "-2+3");

    // The whole text, not a first part of it.
    EXPECT_EQ(sheet.at("A4").value, longText);
}

TEST_F(EveryColumnType, OnlyVisibleColumnsLeaveOutThoseOfNoWidth)
{
    // Without NR and PIC the remaining columns close up: AMOUNT moves from C to B, OTHER from G to
    // E and the last column from H to F, so G must be empty. There is no title row, so the first
    // data row is sheet row 1.
    grid->setExportOnlyVisibleColumns(true);
    grid->Columns("NR")->setWidth(0);
    grid->Columns("PIC")->setWidth(0);
    EXPECT_TRUE(grid->ExportToExcel(false).toBool());
    const XlsxSheetReader sheet = lastExport();
    EXPECT_EQ(sheet.at("A1").value.left(7), "O'Brien");
    EXPECT_EQ(sheet.at("B1").value, "2.5");
    EXPECT_EQ(sheet.at("E1").value, "=1+2");
    EXPECT_FALSE(sheet.cell("G1").has_value());
}

TEST_F(EveryColumnType, LocaleIdReadsStoredBytesInItsCodePage)
{
    // A Russian text stored as bytes of code page 1251 and read through code page 1252.
    const QString stored = CodePages::bytesToAnsiText(CodePages::encode(QStringLiteral("Привет"), 1251));
    // The first letter, П, is byte CF in code page 1251, and that byte reads as Ï in 1252. The
    // grid therefore holds "Ïðèâåò", and the export has to undo this.
    grid->setData(0, "TXT", Value(stored));
    grid->setData(0, "OTHER", Value(stored));
    // 1049 is the Windows locale id for Russian, whose code page is 1251.
    grid->setLocalID(1049);
    EXPECT_TRUE(grid->ExportToExcel(false).toBool());
    const XlsxSheetReader sheet = lastExport();
    EXPECT_EQ(sheet.at("A1").value, "Привет");
    // Only text columns are converted.
    EXPECT_EQ(sheet.at("G1").value, stored);
}

// The grid's own flag is set to "before" and the export is called with "asked". The two differ in
// both cases, so the result shows which one counts; firstValue is what cell A1 must then hold.
struct TitleCase
{
    const char* label;
    bool before;
    bool asked;
    const char* firstValue;
};

class ExportTitles : public GridExport, public ::testing::WithParamInterface<TitleCase>
{
};

TEST_P(ExportTitles, EachExportKeepsItsTitlesFlag)
{
    const TitleCase& c = GetParam();
    grid->setUnBound(true);
    ASSERT_TRUE(grid->SetColumns(defs({colDef({"A", "900", "0", "", "First", "STRING"})})));
    ASSERT_TRUE(grid->AddLine(row({"data"})));
    grid->setExportTitles(c.before);
    EXPECT_TRUE(grid->ExportToExcel(c.asked).toBool());
    // The argument wins over the property and is also stored in it, so a later export from the
    // icon follows the last choice.
    EXPECT_EQ(grid->ExportTitles(), c.asked);
    const XlsxSheetReader sheet = lastExport();
    EXPECT_EQ(sheet.at("A1").value, c.firstValue);
    EXPECT_EQ(sheet.cellCount(), c.asked ? 2 : 1);
}

INSTANTIATE_TEST_SUITE_P(Flags, ExportTitles,
                         ::testing::Values(TitleCase{"titles_asked", false, true, "First"},
                                           TitleCase{"titles_dropped", true, false, "data"}),
                         CaseLabel());

TEST_F(GridExport, GridWithoutColumnsStartsNothing)
{
    QSignalSpy after(grid.get(), &KelGrid::AfterExcelExport);
    EXPECT_FALSE(grid->ExportToExcel(true).toBool());
    EXPECT_EQ(after.count(), 0);
    // The missing columns are noticed before the application is started, so no empty program
    // window is left for the user.
    EXPECT_EQ(SpreadsheetApp::running(), nullptr);
    EXPECT_EQ(grid->HourglassDepth(), 0);
}

TEST_F(GridExport, GridWithoutRowsGivesTheTitleRow)
{
    grid->setUnBound(true);
    ASSERT_TRUE(grid->SetColumns(
        defs({colDef({"A", "900", "0", "", "First", "STRING"}), colDef({"B", "900", "0", "", "", "INT"})})));
    QSignalSpy after(grid.get(), &KelGrid::AfterExcelExport);
    // Having no rows is not a failure: the export succeeds, raises its event and writes the
    // titles.
    EXPECT_TRUE(grid->ExportToExcel(true).toBool());
    EXPECT_EQ(after.count(), 1);
    const XlsxSheetReader sheet = lastExport();
    EXPECT_EQ(sheet.at("A1").value, "First");
    // An empty title is an empty text cell, which is no cell at all.
    EXPECT_EQ(sheet.cellCount(), 1);
}

TEST_F(GridExport, NoColumnOfAnyWidthFailsAfterTheEvent)
{
    grid->setUnBound(true);
    ASSERT_TRUE(grid->SetColumns(defs({colDef({"A", "0", "0", "", "First", "STRING"})})));
    ASSERT_TRUE(grid->AddLine(row({"x"})));
    grid->setExportOnlyVisibleColumns(true);
    QSignalSpy after(grid.get(), &KelGrid::AfterExcelExport);
    // The export gets as far as opening a workbook and raising the event, and reports failure
    // because no column was left to write. A host handler must therefore expect an empty sheet.
    EXPECT_FALSE(grid->ExportToExcel(true).toBool());
    EXPECT_EQ(after.count(), 1);
    EXPECT_EQ(desktop->opened().size(), 1);
    EXPECT_EQ(lastExport().cellCount(), 0);

    EXPECT_FALSE(grid->ExportToExcel(false).toBool());
    EXPECT_EQ(after.count(), 2);
}

TEST_F(GridExport, NoSpreadsheetProgramFailsWithoutTheEvent)
{
    // This desktop uses the same folder as the fixture's, so the empty folder checked at the end
    // shows that no workbook file was left there.
    SpreadsheetApp::Desktop bare(folder.path(), {});
    grid->setUnBound(true);
    ASSERT_TRUE(grid->SetColumns(defs({colDef({"A", "900", "0", "", "First", "STRING"})})));
    QSignalSpy after(grid.get(), &KelGrid::AfterExcelExport);
    EXPECT_FALSE(grid->ExportToExcel(true).toBool());
    EXPECT_EQ(after.count(), 0);
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

// The shipment list's handler: the event comes while the screen is still frozen, and what the
// host changes then is in the workbook the user gets.
TEST_F(GridExport, HostFormatsTheSheetBeforeTheUserGetsIt)
{
    grid->setUnBound(true);
    ASSERT_TRUE(grid->SetColumns(defs({colDef({"CODE", "900", "0", "", "Code", "STRING"}),
                                       colDef({"TECH", "900", "0", "", "Tech", "INT"}),
                                       colDef({"NAME", "900", "0", "", "Name", "STRING"})})));
    ASSERT_TRUE(grid->AddLine(row({"A/1", 1, "first"})));
    ASSERT_TRUE(grid->AddLine(row({"A/2", 2, "second"})));
    // Both flags start as false, so the checks after the export also fail if the handler never
    // ran.
    bool frozen = false;
    bool waiting = false;
    QObject::connect(grid.get(), &KelGrid::AfterExcelExport, grid.get(),
                     [&](SpreadsheetApp* app, Workbook* book, Worksheet* sheet) {
                         frozen = !app->screenUpdating();
                         waiting = app->cursor() == SpreadsheetApp::CursorWait;
                         EXPECT_EQ(book->activeSheet(), sheet);
                         // Dropping TECH moves NAME from column C to B, and the inserted row then
                         // pushes the titles from row 1 to row 2. That is why "Name" is expected
                         // in B2 and "second" in B4.
                         sheet->deleteColumns(2);
                         sheet->insertRows(1);
                         sheet->setValue(1, 1, Value("Day 1"));
                         sheet->format(Worksheet::Area::cells(1, 1, 1, 1),
                                       CellStyle{.fontSize = 14, .bold = true});
                     });
    EXPECT_TRUE(grid->ExportToExcel(true).toBool());
    EXPECT_TRUE(frozen);
    EXPECT_TRUE(waiting);
    // The handler saw a frozen screen and a waiting cursor; both must be back to normal once the
    // export returns.
    EXPECT_EQ(SpreadsheetApp::running()->cursor(), SpreadsheetApp::CursorDefault);
    EXPECT_TRUE(SpreadsheetApp::running()->screenUpdating());

    const XlsxSheetReader sheet = lastExport();
    EXPECT_EQ(sheet.at("A1").value, "Day 1");
    EXPECT_TRUE(sheet.at("A1").bold);
    EXPECT_EQ(sheet.at("B2").value, "Name");
    EXPECT_EQ(sheet.at("B4").value, "second");
    EXPECT_FALSE(sheet.cell("C2").has_value());
}

TEST_F(GridExport, HandlerFailureEndsTheExportAsFailedButHandsOverTheRows)
{
    grid->setUnBound(true);
    ASSERT_TRUE(grid->SetColumns(defs({colDef({"A", "900", "0", "", "First", "STRING"})})));
    ASSERT_TRUE(grid->AddLine(row({"kept"})));
    // Sheet rows count from 1, so writing to row 0 fails inside the handler. The rows were written
    // before the event, which is why the user still gets them although the export reports failure.
    QObject::connect(grid.get(), &KelGrid::AfterExcelExport, grid.get(),
                     [](SpreadsheetApp*, Workbook*, Worksheet* sheet) { sheet->setValue(0, 1, Value(1)); });
    EXPECT_FALSE(grid->ExportToExcel(false).toBool());
    EXPECT_EQ(lastExport().at("A1").value, "kept");
    EXPECT_EQ(grid->HourglassDepth(), 0);
}

TEST_F(GridExport, SecondExportAddsAWorkbookToTheRunningApplication)
{
    grid->setUnBound(true);
    ASSERT_TRUE(grid->SetColumns(defs({colDef({"A", "900", "0", "", "First", "STRING"})})));
    EXPECT_TRUE(grid->ExportToExcel(true).toBool());
    SpreadsheetApp* app = SpreadsheetApp::running();
    EXPECT_TRUE(grid->ExportToExcel(true).toBool());
    // The first export leaves its application running, and the second must reuse it rather than
    // start another.
    EXPECT_EQ(SpreadsheetApp::running(), app);
    EXPECT_EQ(app->workbookCount(), 2);
    EXPECT_EQ(desktop->opened().size(), 2);
}

TEST_F(GridExport, IconExportsWithTheGridsTitlesFlag)
{
    grid->setUnBound(true);
    grid->setAllowExcelExport(true);
    ASSERT_TRUE(grid->SetColumns(defs({colDef({"A", "900", "0", "", "First", "STRING"})})));
    ASSERT_TRUE(grid->AddLine(row({"x"})));
    grid->setExportTitles(true);
    // The click has no argument for titles, so the grid's own flag decides. The event is delivered
    // directly, and the workbook can be read right after it.
    QTest::mouseClick(grid->pct_Icon[0], Qt::LeftButton);
    EXPECT_EQ(lastExport().at("A1").value, "First");
    EXPECT_EQ(lastExport().at("A2").value, "x");
}

// Five rows on a database of their own, a text that looks like a formula and missing values among them.
TestDatabase::Options exportRows()
{
    TestDatabase::Options options;
    // The doubled quote in 'O''Neill' is SQL for a single one. Row 3 has no name and no price, and
    // its date carries a time of day.
    options.extraSql = {
        QStringLiteral(
            "CREATE TABLE T_Export (id INTEGER PRIMARY KEY, name TEXT COLLATE NOCASE, made DATETIME, "
            "flag BIT, price DECIMAL(10,2))"),
        QStringLiteral(
            "INSERT INTO T_Export VALUES (1, 'Anna', '2024-03-01 00:00:00', 1, 12.5), "
            "(2, '=1+1', NULL, 0, 3), (3, NULL, '2023-12-31 08:30:00', 1, NULL), "
            "(4, 'O''Neill', '2024-01-02 00:00:00', 0, 0.25), (5, 'Zoe', '2024-01-03 00:00:00', 1, 7)")};
    return options;
}

class RequestExport : public GridOutputFixture
{
protected:
    void SetUp() override
    {
        GridOutputFixture::SetUp();
        ASSERT_TRUE(database.isReady());
        // The fourth entry of each definition names the field of the result that fills the column;
        // the unbound grids above leave it empty.
        grid->setKelDb(&database.db());
        ASSERT_TRUE(grid->SetColumns(defs({colDef({"ID", "600", "1", "id", "Id", "INT"}),
                                           colDef({"NAME", "1500", "0", "name", "Name", "STRING"}),
                                           colDef({"MADE", "1200", "0", "made", "Made", "DATE"}),
                                           colDef({"FLAG", "500", "0", "flag", "Flag", "BOOL"}),
                                           colDef({"PRICE", "900", "0", "price", "Price", "FLOAT"})})));
    }

    // Built with the fixture, so the table and its rows exist before SetUp() hands the connection
    // to the grid.
    TestDatabase database{exportRows()};
};

// Every request is read again in list order; an empty one and one the database refuses are passed over.
TEST_F(RequestExport, EveryRequestIsReadAgainWhole)
{
    const QString select = QStringLiteral("SELECT id, name, made, flag, price FROM T_Export ");
    // The two good requests give ids 1 to 2 and 3 to 5. With the title row that makes six sheet
    // rows, and id n stands in row n + 1.
    grid->setRequests(row({select + "WHERE id <= 2 ORDER BY id", "", "SELECT nothing FROM T_Missing",
                           select + "WHERE id > 2 ORDER BY id"}));
    QSignalSpy after(grid.get(), &KelGrid::AfterExcelExport);
    EXPECT_TRUE(grid->ExportToExcel2(true));
    EXPECT_EQ(after.count(), 1);
    EXPECT_TRUE(grid->ExportTitles());
    const XlsxSheetReader sheet = lastExport();
    ASSERT_TRUE(sheet.ok());
    EXPECT_EQ(sheet.lastRow(), 6);
    EXPECT_EQ(sheet.at("B1").value, "Name");
    for (int r = 2; r <= 6; ++r)
        EXPECT_EQ(sheet.at(QStringLiteral("A%1").arg(r)).value, QString::number(r - 1));
    EXPECT_EQ(sheet.at("B2").value, "Anna");
    // 1 March 2024, the day after the 45351 of the grid's own rows above.
    EXPECT_EQ(sheet.at("C2").value, "45352");
    EXPECT_EQ(sheet.at("D2").type, "b");
    EXPECT_EQ(sheet.at("E2").value, "12.5");
    EXPECT_EQ(sheet.at("B3").type, "inlineStr");
    EXPECT_FALSE(sheet.at("B3").isFormula);
    EXPECT_EQ(sheet.at("B3").value, "=1+1");
    EXPECT_FALSE(sheet.cell("C3").has_value());
    // A missing text is an empty cell; a missing number too.
    EXPECT_FALSE(sheet.cell("B4").has_value());
    EXPECT_FALSE(sheet.cell("E4").has_value());
    // Id 3 was made at 08:30, and its format shows the time as well as the date.
    EXPECT_EQ(sheet.at("C4").numberFormat, "dd/mm/yyyy hh:mm:ss");
    EXPECT_EQ(sheet.at("B5").value, "O'Neill");
    EXPECT_EQ(grid->HourglassDepth(), 0);
}

TEST_F(RequestExport, NoRequestsGiveTheTitlesAlone)
{
    EXPECT_TRUE(grid->ExportToExcel2(true));
    // One cell for each of the five column titles.
    EXPECT_EQ(lastExport().cellCount(), 5);
}

} // namespace

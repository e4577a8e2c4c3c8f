/*
 * Drives the spreadsheet application from start to the moment a finished workbook reaches the
 * user, with a desktop object that records which files it was asked to open. The tests fill sheets
 * while the screen is frozen; releasing the screen of a visible application writes the .xlsx file
 * and hands it over. What was written is then read back from the file through XlsxSheetReader, so
 * the checks cover the real output and not only the objects in memory. Failures of the desktop or
 * the folder are expected as KelError, which the tests catch with raised().
 */
#include "platform/office/SpreadsheetApp.h"
#include "OfficeFixture.h"
#include "TestHelpers.h"
#include "XlsxSheetReader.h"
#include "platform/office/Workbook.h"
#include "platform/office/Worksheet.h"

#include <QFileInfo>

namespace {

using SpreadsheetAppTest = OfficeFixture;

// An export as the screens write one: visible, screen frozen while the rows go in, released at the end.
Workbook* exportOneRow(const ValueList& values)
{
    // A second export in the same test goes on with the application the first one started, which
    // is what lets workbook numbers count up.
    SpreadsheetApp* app = SpreadsheetApp::running() ? SpreadsheetApp::running() : SpreadsheetApp::start();
    Workbook* book = app->addWorkbook();
    app->setVisible(true);
    app->setScreenUpdating(false);
    app->setCursor(SpreadsheetApp::CursorWait);
    // The workbook just added is the active one, so its sheet receives the row.
    app->activeSheet()->setRowValues(1, 1, values);
    // The release is what writes the file and opens it, so it has to come after the last change to
    // the sheet.
    app->setScreenUpdating(true);
    app->setCursor(SpreadsheetApp::CursorDefault);
    return book;
}

TEST_F(SpreadsheetAppTest, StartsOnceAndIsFoundRunningAfterwards)
{
    // Asking for a running application must not start one.
    EXPECT_EQ(SpreadsheetApp::running(), nullptr);
    SpreadsheetApp* app = SpreadsheetApp::start();
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(SpreadsheetApp::running(), app);
    EXPECT_EQ(SpreadsheetApp::start(), app);
}

TEST_F(SpreadsheetAppTest, DesktopWithoutSpreadsheetProgramCannotStartIt)
{
    // An empty opener stands for a desktop that has no program for workbooks. start() takes no
    // argument and must find this desktop by itself, then raise instead of returning an
    // application.
    SpreadsheetApp::Desktop bare(folder.path(), {});
    EXPECT_EQ(raised([] { SpreadsheetApp::start(); }).number(), SpreadsheetApp::CannotCreateObject);
    EXPECT_EQ(SpreadsheetApp::running(), nullptr);
}

TEST_F(SpreadsheetAppTest, WorkbookReachesTheUserWhenTheScreenIsReleased)
{
    SpreadsheetApp* app = SpreadsheetApp::start();
    Workbook* book = app->addWorkbook();
    app->setVisible(true);
    app->setScreenUpdating(false);
    // The apostrophe marks the value as text and does not become part of it.
    book->worksheet(1)->setValue(1, 1, Value("'x"));
    // As long as the screen is frozen, the user is shown no half-filled workbook.
    EXPECT_TRUE(desktop->opened().isEmpty());

    app->setScreenUpdating(true);
    ASSERT_EQ(desktop->opened().size(), 1);
    EXPECT_EQ(desktop->opened().at(0), book->filePath());
    EXPECT_EQ(QFileInfo(book->filePath()).fileName(), "Book1.xlsx");
    EXPECT_TRUE(book->isShown());
    // Nothing but the finished file is left in the folder.
    EXPECT_EQ(filesInFolder(), QStringList{"Book1.xlsx"});

    // The user holds it now: it is not written again, and it takes no more changes.
    app->setScreenUpdating(false);
    // This second release would open the file again if the workbook did not remember that it was
    // handed over.
    app->setScreenUpdating(true);
    EXPECT_EQ(desktop->opened().size(), 1);
    EXPECT_EQ(raised([&] { book->worksheet(1)->setValue(2, 1, Value(1)); }).number(),
              SpreadsheetApp::ApplicationDefinedError);
}

TEST_F(SpreadsheetAppTest, HiddenApplicationShowsNothing)
{
    SpreadsheetApp* app = SpreadsheetApp::start();
    // The application is never made visible here, so the release below must neither open a file
    // nor leave one in the folder.
    app->addWorkbook()->worksheet(1)->setValue(1, 1, Value(1));
    app->setScreenUpdating(false);
    app->setScreenUpdating(true);
    EXPECT_TRUE(desktop->opened().isEmpty());
    EXPECT_TRUE(filesInFolder().isEmpty());
}

TEST_F(SpreadsheetAppTest, FileNamesNeverReplaceAnEarlierWorkbook)
{
    // Occupies the name the first export would take, with content that is easy to recognise
    // afterwards.
    QFile earlier(QDir(folder.path()).filePath("Book1.xlsx"));
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("kept");
    earlier.close();

    const Workbook* first = exportOneRow({Value(1)});
    const Workbook* second = exportOneRow({Value(2)});
    // Only the file name gives way: the first workbook finds Book1.xlsx taken and goes to "Book1
    // (2).xlsx". The second is numbered on its own, finds Book2.xlsx free and needs no suffix.
    EXPECT_EQ(QFileInfo(first->filePath()).fileName(), "Book1 (2).xlsx");
    EXPECT_EQ(QFileInfo(second->filePath()).fileName(), "Book2.xlsx");
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    EXPECT_EQ(earlier.readAll(), "kept");
}

TEST_F(SpreadsheetAppTest, WorkbookNoProgramOpensIsReportedWithItsFile)
{
    // From here on the fixture's desktop turns files down, so the export fails at its last step,
    // after the file was written.
    opens = false;
    const KelError e = raised([] { exportOneRow({Value("'lost?")}); });
    EXPECT_EQ(e.number(), SpreadsheetApp::CannotCreateObject);
    // exportOneRow raised and returned nothing, so the workbook is fetched from the application,
    // which still holds it. Workbooks are counted from 1.
    const Workbook* book = SpreadsheetApp::running()->workbook(1);
    EXPECT_FALSE(book->isShown());
    EXPECT_TRUE(e.description().contains(book->filePath()));
    // The file is complete all the same: the user can still find it.
    EXPECT_EQ(XlsxSheetReader(book->filePath()).at("A1").value, "lost?");
}

TEST_F(SpreadsheetAppTest, UnwritableFolderIsReportedAndLeavesNoFile)
{
    // The path leads through file-not-folder, which is created below as a plain file, so no folder
    // can exist beneath it. The opener would accept any file, which leaves writing as the only
    // step that can fail.
    SpreadsheetApp::Desktop blocked(QDir(folder.path()).filePath("file-not-folder/sub"),
                                    [](const QString&) { return true; });
    QFile plain(QDir(folder.path()).filePath("file-not-folder"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    const KelError e = raised([] { exportOneRow({Value(1)}); });
    EXPECT_EQ(e.number(), SpreadsheetApp::ApplicationDefinedError);
    EXPECT_TRUE(blocked.opened().isEmpty());
    // Only the plain file made by the test remains; no partly written workbook is left beside it.
    EXPECT_EQ(filesInFolder(), QStringList{"file-not-folder"});
}

// What a cell holds reaches the file with its type: texts as texts whatever they begin with,
// numbers, dates and flags as such, blanks as no cell.
TEST_F(SpreadsheetAppTest, FileHoldsEachValueWithItsType)
{
    const QString longText = QString(Worksheet::MaxTextLength, QLatin1Char('L'));
    // The ten values land in A1 to J1 in this order. The empty one still takes up its place, so
    // the text after it is found in G1 and F1 stays without a cell.
    const Workbook* book =
        exportOneRow({Value("'=HYPERLINK(\"http://x\")"), Value(12.5), Value(QDate(2023, 12, 31)),
                      Value(QDate(2023, 12, 31), QTime(8, 30)), Value(true), Value(),
                      Value("'a \"quoted\" <b>&"), Value(longText), Value("'\u00C0\u0410\u4E2D"), Value(-7)});
    const XlsxSheetReader sheet(book->filePath());
    ASSERT_TRUE(sheet.ok());

    EXPECT_EQ(sheet.at("A1").type, "inlineStr");
    // A text that begins with "=" must not turn into a formula the spreadsheet program would run.
    EXPECT_FALSE(sheet.at("A1").isFormula);
    EXPECT_EQ(sheet.at("A1").value, "=HYPERLINK(\"http://x\")");
    // A number is written without a type attribute. A missing cell would read as "none", so the
    // empty type also proves that the cell exists.
    EXPECT_EQ(sheet.at("B1").type, "");
    EXPECT_EQ(sheet.at("B1").value, "12.5");
    // Dates are stored as day numbers: 31/12/2023 is day 45291, and 08:30 adds 8.5 / 24, about
    // 0.354. The number format is what makes the program show them as dates.
    EXPECT_EQ(sheet.at("C1").value, "45291");
    EXPECT_EQ(sheet.at("C1").numberFormat, "dd/mm/yyyy");
    EXPECT_NEAR(sheet.at("D1").value.toDouble(), 45291 + 8.5 / 24, 1e-9);
    EXPECT_EQ(sheet.at("D1").numberFormat, "dd/mm/yyyy hh:mm:ss");
    EXPECT_EQ(sheet.at("E1").type, "b");
    EXPECT_EQ(sheet.at("E1").value, "1");
    EXPECT_FALSE(sheet.cell("F1").has_value());
    EXPECT_EQ(sheet.at("G1").value, "a \"quoted\" <b>&");
    EXPECT_EQ(sheet.at("H1").value, longText);
    EXPECT_EQ(sheet.at("I1").value, "\u00C0\u0410\u4E2D");
    EXPECT_EQ(sheet.at("J1").value, "-7");
}

TEST_F(SpreadsheetAppTest, FileHoldsTheLooksAndWidthsAHostGave)
{
    SpreadsheetApp* app = SpreadsheetApp::start();
    Workbook* book = app->addWorkbook();
    Worksheet* sheet = book->worksheet(1);
    app->setVisible(true);
    app->setScreenUpdating(false);
    sheet->setRowValues(1, 1, {Value("'Title"), Value(1)});
    sheet->setRowValues(2, 1, {Value("'Band"), Value(2)});
    sheet->format(Worksheet::Area::cells(1, 1, 1, 1), CellStyle{.fontSize = 14, .bold = true});
    // The colour keeps red in its lowest byte: 255 + 242 * 256 + 204 * 65536 = 13431551. The file
    // wants the opposite order with an opaque alpha in front, so the writer has to swap the bytes.
    sheet->format(Worksheet::Area::rows(2, 2), CellStyle{.interiorColor = 13431551});
    // Row 2 now has a row colour and a cell border. Each call sets only the fields it names, so A2
    // and B2 must end up with both.
    sheet->format(Worksheet::Area::cells(2, 1, 2, 2), CellStyle{.bottomBorder = CellStyle::BorderThick});
    // A width of 0 hides the column instead of making it very narrow.
    sheet->setColumnWidth(2, 2, 0);
    sheet->setColumnWidth(1, 1, 20);
    app->setScreenUpdating(true);

    const XlsxSheetReader file(book->filePath());
    ASSERT_TRUE(file.ok());
    EXPECT_TRUE(file.at("A1").bold);
    EXPECT_DOUBLE_EQ(file.at("A1").fontSize, 14);
    // Red 255, green 242, blue 204.
    EXPECT_EQ(file.at("A2").fillRgb, "FFFFF2CC");
    EXPECT_EQ(file.at("B2").bottomBorder, "thick");
    EXPECT_TRUE(file.column(2)->hidden);
    EXPECT_FALSE(file.column(1)->hidden);
    // Row 2 got values, a row look and cell looks in separate calls, yet must be written as one
    // row element. The raw XML is counted because the reader files cells by reference and would
    // not notice a repeated row.
    EXPECT_EQ(XlsxSheetReader::part(book->filePath(), "xl/worksheets/sheet1.xml").count("<row r=\"2\""), 1);
}

// A workbook the user opens shows its dates and names whole: columns a host left alone are as
// wide as their longest shown text, those it sized keep their width.
TEST_F(SpreadsheetAppTest, ColumnsAHostLeftAloneAreAsWideAsTheirContent)
{
    SpreadsheetApp* app = SpreadsheetApp::start();
    Workbook* book = app->addWorkbook();
    Worksheet* sheet = book->worksheet(1);
    app->setVisible(true);
    app->setScreenUpdating(false);
    const QString name = QStringLiteral("Bouwmarkt De Vries en Zonen B.V.");
    sheet->setRowValues(1, 1,
                        {Value("'Sent"), Value("'Name"), Value("'Ok"), Value("'Sized"), Value("'Note")});
    // The time is midnight, so the cell shows the date alone. The text of 300 characters is there
    // to reach the upper limit of the fitting.
    sheet->setRowValues(2, 1,
                        {Value(QDateTime(QDate(2024, 3, 10), QTime(0, 0))), Value(name), Value("Y"),
                         Value("'a long text in a sized column"), Value(QString(300, u'x'))});
    // The text in this column is far longer than 6 characters, so a fit that ignored the host's
    // width would show up below.
    sheet->setColumnWidth(4, 4, 6);
    app->setScreenUpdating(true);

    const XlsxSheetReader file(book->filePath());
    ASSERT_TRUE(file.ok());
    // "10/03/2024" needs ten characters, the name its own length; short content keeps the default.
    ASSERT_TRUE(file.column(1).has_value());
    EXPECT_GE(file.column(1)->width, 11.0);
    ASSERT_TRUE(file.column(2).has_value());
    EXPECT_GE(file.column(2)->width, double(name.size()));
    ASSERT_TRUE(file.column(3).has_value());
    EXPECT_NEAR(file.column(3)->width, Worksheet::DefaultColumnWidth, 1.0);
    ASSERT_TRUE(file.column(4).has_value());
    EXPECT_NEAR(file.column(4)->width, 6.0, 1.0);
    ASSERT_TRUE(file.column(5).has_value());
    // Fitting stops at MaxFittedWidth, otherwise one long note would push the other columns off
    // the screen.
    EXPECT_NEAR(file.column(5)->width, Worksheet::MaxFittedWidth, 1.0);
    // A column without content and without a width set by the host gets no entry in the file.
    EXPECT_FALSE(file.column(6).has_value());
}

} // namespace

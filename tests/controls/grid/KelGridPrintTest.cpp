/*
 * Checks how a KelGrid is measured for paper and printed, by printing to real PDF files and
 * reading back their page count and text. The measure cases feed made-up printer scales straight
 * into PrintAreaInfo::measure. The other tests fill a grid, put a scripted answer in place of the
 * print dialog, call PrintGrid and then look at the file, the dialogs shown and the message boxes.
 * The print mode and any column widths have to be set before the print; the column widths also
 * need the columns to exist, so they follow the filling of the grid.
 */
#include "CaseLabel.h"
#include "GridFixture.h"
#include "PdfText.h"
#include "TestOutput.h"
#include "platform/office/PrintDialog.h"
#include "platform/office/Printer.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct MeasureCase
{
    const char* label;
    double scaleHeight;
    double twipsPerPixel;
    double heightOfI;
    int cellPadding;
    int lineHeight;
    int printableHeight;
    int rowsPerPage;
};

class PrintMeasures : public ::testing::TestWithParam<MeasureCase>
{
};

TEST_P(PrintMeasures, FollowThePrintersScale)
{
    const MeasureCase& c = GetParam();
    const auto info = KelGrid::PrintAreaInfo::measure(12240, c.scaleHeight, c.twipsPerPixel, c.twipsPerPixel,
                                                      57.4, c.heightOfI);
    // In both cases the line height is the height of the letter plus padding above and below: 207
    // + 2 * 6 = 219 and 550 + 2 * 16 = 582.
    EXPECT_EQ(info.CellPadding, c.cellPadding);
    EXPECT_EQ(info.LineHeight, c.lineHeight);
    // The height loses one pixel and two margins of 1080 twips before it is rounded: 16000 - 2.4 -
    // 2160 = 13837.6, which gives 13838.
    EXPECT_EQ(info.PrintableHeight, c.printableHeight);
    // Integer division drops the partial line, and one whole line goes to the header row: 13838 /
    // 219 = 63, so 62 rows of data.
    EXPECT_EQ(info.PrintableHeight / info.LineHeight - 1, c.rowsPerPage);
    EXPECT_EQ(info.TopMargin, 1080);
    EXPECT_EQ(info.BottomMargin, info.PageHeight - info.PrintableHeight - 1080);
    EXPECT_EQ(info.PageWidth, 12240);
    EXPECT_EQ(info.PrintableWidth, int(std::nearbyint(12240 - c.twipsPerPixel - 1440)));
    EXPECT_EQ(info.LeftMargin, 720);
    // The right margin takes up what rounding leaves over. With 2.4 twips per pixel the printable
    // width is 10797.6, rounded to 10798, so 12240 - 10798 - 720 = 722.
    EXPECT_EQ(info.RightMargin, info.PageWidth - info.PrintableWidth - 720);
    EXPECT_EQ(info.CharWidth, 57);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, PrintMeasures,
    ::testing::Values(MeasureCase{"worked_example", 16000, 2.4, 207, 6, 219, 13838, 62},
                      // 16.5 twips of padding goes to the even 16; 13837.5 to the even 13838.
                      MeasureCase{"halves_go_to_the_even_neighbour", 16000, 2.5, 550, 16, 582, 13838, 22}),
    CaseLabel());

// A grid printed to a PDF file through the scripted dialog.
class GridPrint : public GridFixture
{
protected:
    void SetUp() override
    {
        GridFixture::SetUp();
        ASSERT_TRUE(folder.isValid());
        grid->setUnBound(true);
    }

    // Every cell of row r holds the same text, "r<r> <text>", so a test can tell from a page's
    // text which rows were printed on it, whichever columns the page shows.
    void fill(int rows, int columns, const QString& text)
    {
        ValueList definitions;
        for (int c = 0; c < columns; ++c)
            definitions.push_back(Value(QStringList{QStringLiteral("C%1").arg(c), "1200", "0", "",
                                                    QStringLiteral("Title %1").arg(c), "STRING"}
                                            .join(ColumnDefinition::Separator)));
        ASSERT_TRUE(grid->SetColumns(Value(definitions)));
        for (int r = 0; r < rows; ++r) {
            ValueList values;
            for (int c = 0; c < columns; ++c)
                values.push_back(Value(QStringLiteral("r%1 %2").arg(r).arg(text)));
            ASSERT_TRUE(grid->AddLine(Value(values)));
        }
        // With no row selected the dialog is opened with NoSelection; tests of a selection
        // therefore select their rows after this call.
        grid->DeselectRow();
    }

    // Prints with the dialog answered OK onto `file`; the answers and dialogs are kept.
    void print(const QString& file, bool selection = false)
    {
        // Assigning alone would construct the new script while the old one still lives and destroy
        // the old one afterwards. The reset ends the old script first, so the two never overlap.
        dialogs.reset();
        dialogs = std::make_unique<PrintDialog::Script>(
            std::vector<PrintDialog::Answer>{PrintDialog::Answer{true, selection, file}});
        grid->PrintGrid();
    }

    // The last line of a page's text that holds anything: the page number under the table.
    static QString lastLine(const QString& text)
    {
        QStringList lines = text.split(u'\n');
        while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
            lines.removeLast();
        return lines.isEmpty() ? QString() : lines.last().trimmed();
    }

    // The same sum as in the measure cases, taken from the grid's own print area, so that page
    // breaks are worked out for whatever printer scale the machine has.
    int rowsPerPage() const
    {
        const KelGrid::PrintAreaInfo info = grid->GetPrintAreaInfo();
        return info.PrintableHeight / info.LineHeight - 1;
    }

    // Has to stay declared before pdf, whose initializer reads the folder's path; members are
    // initialized in the order of their declaration.
    QTemporaryDir folder;
    QString pdf = QDir(folder.path()).filePath("grid.pdf");
    std::unique_ptr<PrintDialog::Script> dialogs;
};

// Three row pages of columns too wide for one sheet of paper: each row page takes two column
// pages, numbered row page and column page, one after the other. The widths are preset, three
// columns to a sheet, so that the layout does not hang on the fonts of the machine.
TEST_F(GridPrint, RowPagesByColumnPagesCarryBothNumbers)
{
    const QString file = testOutputFile("grid-print.pdf");
    // Without this, a PDF left by an earlier run could satisfy the checks below even if nothing
    // was printed now.
    QFile::remove(file);
    ASSERT_EQ(grid->PrintFont().family(), "Arial");
    const int perPage = rowsPerPage();
    ASSERT_GT(perPage, 10);
    // Two full row pages and five rows more make the third row page; the check above that a page
    // holds more than ten rows keeps those five from filling it.
    fill(2 * perPage + 5, 6, QStringLiteral("cell text"));
    grid->setPrintMode(2);
    // Three columns take at least 30 twips less than the sheet, and a fourth no longer fits, so
    // the six columns split into 0 to 2 and 3 to 5.
    for (int c = 0; c < 6; ++c)
        grid->Columns(c)->PrintWidth = grid->GetPrintAreaInfo().PrintableWidth / 3 - 10;
    print(file);

    ASSERT_EQ(dialogs->shown().size(), 1u);
    EXPECT_EQ(dialogs->shown()[0].flags, PrintDialog::NoSelection);
    EXPECT_EQ(dialogs->shown()[0].owner, grid.get());
    ASSERT_EQ(pdfPageCount(file), 6);
    const char* numbers[] = {"1 - 1", "1 - 2", "2 - 1", "2 - 2", "3 - 1", "3 - 2"};
    for (int page = 1; page <= 6; ++page) {
        SCOPED_TRACE(page);
        const QString text = pdfPageText(file, page);
        // The PDF's text keeps no blanks between the glyphs: "1 - 2" reads back as "1-2".
        EXPECT_EQ(lastLine(text), QString::fromLatin1(numbers[page - 1]).remove(u' '));
        // The header row heads every page.
        EXPECT_TRUE(text.contains(page % 2 ? "Title 0" : "Title 5"));
    }
    // Rows count from 0, so row 2 * perPage is the first of the third row page, which is printed
    // on sheets 5 and 6. Sheet 3 belongs to the second row page and ends one row earlier.
    EXPECT_TRUE(pdfPageText(file, 5).contains(QStringLiteral("r%1 ").arg(2 * perPage)));
    EXPECT_TRUE(pdfPageText(file, 6).contains(QStringLiteral("r%1 ").arg(2 * perPage + 4)));
    EXPECT_FALSE(pdfPageText(file, 3).contains(QStringLiteral("r%1 ").arg(2 * perPage)));

    // The columns of each column page start again at the left margin.
    EXPECT_EQ(grid->Columns(0)->PrintLeft, 720);
    int second = -1;
    for (int c = 0; c < 6; ++c) {
        if (grid->Columns(c)->PrintPage == 2 && second < 0)
            second = c;
    }
    // Stops the test before -1 could be used as a column index when no column was put on the
    // second page.
    ASSERT_GT(second, 0);
    EXPECT_EQ(grid->Columns(second)->PrintLeft, 720);
    EXPECT_TRUE(pdfToPng(file, testOutputFile("grid-print")));
}

TEST_F(GridPrint, ProportionalWidthsFitOneColumnPage)
{
    grid->setPrintMode(0);
    fill(3, 12, QStringLiteral("wide wide wide wide wide wide"));
    print(pdf);
    ASSERT_EQ(pdfPageCount(pdf), 1);
    // With a single column page the number is the row page alone, without the " - 1" that two
    // column pages would bring.
    EXPECT_EQ(lastLine(pdfPageText(pdf, 1)), "1");
    const KelGrid::PrintAreaInfo info = grid->GetPrintAreaInfo();
    int total = 0;
    for (int c = 0; c < 12; ++c) {
        EXPECT_EQ(grid->Columns(c)->PrintPage, 1);
        total += grid->Columns(c)->PrintWidth;
    }
    EXPECT_LE(total, info.PrintableWidth);
    // Allows a loss of less than one twip for each of the twelve columns, as whole-number widths
    // bring, but no wider gap at the right.
    EXPECT_GT(total, info.PrintableWidth - 12);
}

TEST_F(GridPrint, FittedColumnNeverPassesThePrintableWidthAndNoWidthIsNotPrinted)
{
    grid->setPrintMode(1);
    // The 400 letters are far wider than the sheet in both columns. The first is cut to the
    // printable width, while the second gets no print width because its width on screen is 0.
    fill(2, 2, QString(400, QLatin1Char('w')));
    grid->Columns(1)->setWidth(0);
    print(pdf);
    const KelGrid::PrintAreaInfo info = grid->GetPrintAreaInfo();
    EXPECT_EQ(grid->Columns(0)->PrintWidth, info.PrintableWidth);
    EXPECT_EQ(grid->Columns(1)->PrintWidth, 0);
    EXPECT_EQ(pdfPageCount(pdf), 1);
}

// In mode 2 the print widths are taken as they were set. Nobody sets them here, so the columns and
// their titles stay off the page, but the page itself is still made and numbered.
TEST_F(GridPrint, PresetModeWithoutWidthsPrintsOnlyPageNumbers)
{
    grid->setPrintMode(2);
    fill(3, 2, QStringLiteral("never printed"));
    print(pdf);
    ASSERT_EQ(pdfPageCount(pdf), 1);
    const QString text = pdfPageText(pdf, 1);
    EXPECT_FALSE(text.contains("never"));
    EXPECT_EQ(text.trimmed(), "1");
}

TEST_F(GridPrint, SelectionPrintsTheSelectedRowsOnly)
{
    fill(10, 2, QStringLiteral("x"));
    grid->setRow(3);
    // The surface counts its header as row 0, so surface row 6 is data row 5. Together with
    // setRow(3) this selects data rows 3, 4 and 5.
    grid->Grid->setRowSel(6);
    ASSERT_EQ(grid->SelectedCount(), 3);
    print(pdf, true);
    ASSERT_EQ(dialogs->shown().size(), 1u);
    EXPECT_EQ(dialogs->shown()[0].flags, 0);
    const QString text = pdfPageText(pdf, 1);
    EXPECT_TRUE(text.contains("Title 0"));
    for (int r = 0; r < 10; ++r)
        EXPECT_EQ(text.contains(QStringLiteral("r%1 x").arg(r)), r >= 3 && r <= 5) << r;
}

TEST_F(GridPrint, NothingToPrintShowsNoDialog)
{
    PrintDialog::Script script;
    grid->PrintGrid();
    // The first call had no columns at all; this one has two columns but still no rows. Neither
    // may open the dialog or a message box.
    fill(0, 2, {});
    grid->PrintGrid();
    EXPECT_TRUE(script.shown().empty());
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(GridPrint, WithoutPrintersTheGridSaysSo)
{
    fill(2, 2, QStringLiteral("x"));
    Printer::Installed none({});
    PrintDialog::Script script;
    grid->PrintGrid();
    EXPECT_TRUE(script.shown().empty());
    EXPECT_EQ(
        boxes.texts(),
        QStringList{"#No printer is installed on your computer. Please, contact your system administrator."});
    // The early way out must also restore the hourglass, or the busy cursor would stay after the
    // message.
    EXPECT_EQ(grid->HourglassDepth(), 0);
}

TEST_F(GridPrint, CancelledDialogPrintsNothing)
{
    fill(2, 2, QStringLiteral("x"));
    // The answer still names a file, so a print that went ahead in spite of the cancel would leave
    // it behind and be noticed.
    PrintDialog::Script script({PrintDialog::Answer{false, false, pdf}});
    grid->PrintGrid();
    EXPECT_EQ(script.shown().size(), 1u);
    EXPECT_FALSE(QFileInfo::exists(pdf));
    EXPECT_EQ(grid->HourglassDepth(), 0);
}

TEST_F(GridPrint, PictureColumnPrintsItsBitmapAndAnUnknownNameEndsThePrint)
{
    grid->setPrintMode(0);
    ASSERT_TRUE(grid->SetColumns(defs({colDef({"PIC", "900", "0", "", "Pic", "BITMAP"}),
                                       colDef({"T", "900", "0", "", "Title", "STRING"}),
                                       colDef({"E", "900", "0", "", "", "STRING"})})));
    ASSERT_TRUE(grid->AddLine(row({"EXCEL", "with picture", ""})));
    grid->DeselectRow();
    print(pdf);
    EXPECT_TRUE(pdfPageText(pdf, 1).contains("with picture"));
    EXPECT_TRUE(boxes.shown().empty());

    // The good row stays in front, so the second print meets the unknown name only at its second
    // row, after printing has begun.
    ASSERT_TRUE(grid->AddLine(row({"NO_SUCH_BITMAP", "lost", ""})));
    grid->DeselectRow();
    const QString other = QDir(folder.path()).filePath("failed.pdf");
    print(other);
    EXPECT_FALSE(QFileInfo::exists(other));
    EXPECT_EQ(boxes.texts(),
              QStringList{"#Print error: PrintColumn\u00AEPrintCell\u00AELoadResPicture : Resource "
                          "with identifier 'NO_SUCH_BITMAP' not found Nr.: 326"});
    EXPECT_EQ(grid->HourglassDepth(), 0);
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).contains("grid.pdf"));
    // Hidden files are listed too, so a partial or temporary file left by the failed print would
    // be counted beside grid.pdf.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST_F(GridPrint, IconPrintsWithTheGridAsOwner)
{
    grid->setAllowPrint(true);
    fill(2, 2, QStringLiteral("x"));
    // The script is made here and not through print(), because print() calls PrintGrid itself and
    // the click on the icon has to be what starts the printing.
    PrintDialog::Script script({PrintDialog::Answer{true, false, pdf}});
    QTest::mouseClick(grid->pct_Icon[1], Qt::LeftButton);
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown()[0].owner, grid.get());
    EXPECT_TRUE(pdfPageText(pdf, 1).contains("r1 x"));
}

} // namespace

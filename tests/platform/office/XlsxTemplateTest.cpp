/*
 * Tests reading, filling and saving .xlsx templates, together with the JSON descriptions they are
 * built from and the commands for printing and PDF output. A template test writes a small workbook
 * from JSON, opens it as XlsxTemplate, changes it in memory, saves it under another name and reads
 * the copy back. The copy is also read through XlsxSheetReader where the stored cell type matters.
 * Errors must arrive as KelError with a description and leave the template or folder as it was.
 * The last tests swap in a print command or program name and check what is made of it, without
 * printing anything.
 */
#include "platform/office/XlsxTemplate.h"
#include "XlsxSheetReader.h"
#include "platform/error/KelError.h"
#include "platform/office/PdfPrint.h"
#include "platform/office/SpreadsheetApp.h"
#include "platform/office/SpreadsheetPdf.h"
#include "platform/office/XlsxDescription.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Gives each test a temporary folder of its own, which is removed again together with the fixture.
class XlsxTemplateTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }
    // Builds a real .xlsx file from a JSON description and returns its path. Calls that give no
    // name all write to t.xlsx.
    QString make(const char* json, const QString& name = QStringLiteral("t.xlsx"))
    {
        const QString path = folder.filePath(name);
        XlsxDescription::write(QByteArray(json), path);
        return path;
    }
    // SHA-256 of the file's bytes, used to show that a file did not change. A file that cannot be
    // opened gives an empty array.
    static QByteArray digest(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256)
                                           : QByteArray();
    }
    QTemporaryDir folder;
};

// A small sheet with one of each kind of content: texts, a number, a merged range with text, a
// cell that has only a look, and sized columns and rows. Row 3 is left empty on purpose, for the
// checks on gaps.
const char* const kSheet = R"({
  "sheet": "Detail",
  "page": {"orientation": "landscape", "paper": 9, "fitToWidth": 1, "fitToHeight": 0,
           "margins": {"left": 0.5, "right": 0.4, "top": 0.6, "bottom": 0.7}},
  "styles": {"bold": {"bold": true}, "box": {"border": 1, "wrap": true}},
  "columns": [{"from": "A", "width": 12}, {"from": "B", "to": "C", "width": 20}],
  "rows": [{"row": 2, "height": 30}],
  "cells": [{"ref": "A1", "text": "Title", "style": "bold"}, {"ref": "A2", "text": "[CCU_Town]"},
            {"ref": "C2", "number": 1.5}, {"ref": "A4", "text": "below", "style": "box"},
            {"ref": "B4", "style": "box"}],
  "merges": [{"range": "B1:C1", "text": "[CCU_Desc]", "style": "bold"}]
})";

TEST_F(XlsxTemplateTest, ATemplateReadsBackAsDesigned)
{
    const XlsxTemplate t = XlsxTemplate::open(make(kSheet));
    EXPECT_EQ(t.sheetName(), QStringLiteral("Detail"));
    // Row 4 comes from A4 and B4, column 3 from C2 and the merged B1:C1.
    EXPECT_EQ(t.usedRange(), XlsxTemplate::Area::cells(1, 1, 4, 3));
    EXPECT_EQ(t.text(1, 1), QStringLiteral("Title"));
    EXPECT_EQ(t.text(2, 1), QStringLiteral("[CCU_Town]"));
    // Numbers are read as text too, here as "1.5".
    EXPECT_EQ(t.text(2, 3), QStringLiteral("1.5"));
    EXPECT_EQ(t.text(1, 2), QStringLiteral("[CCU_Desc]"));
    EXPECT_EQ(t.text(3, 1), QString());
    // Either cell of B1:C1 reports the two cells of the range, while a cell outside any range
    // counts as 1.
    EXPECT_EQ(t.mergeCount(1, 2), 2);
    EXPECT_EQ(t.mergeCount(1, 3), 2);
    EXPECT_EQ(t.mergeCount(1, 1), 1);
    EXPECT_EQ(t.mergeArea(1, 3), XlsxTemplate::Area::cells(1, 2, 1, 3));
    EXPECT_DOUBLE_EQ(t.rowHeight(2), 30.0);
    // A row the description gives no height still reports a usable default instead of 0.
    EXPECT_GT(t.rowHeight(3), 10.0);
    EXPECT_NEAR(t.columnWidth(2), 20.0, 1.0);
    EXPECT_NE(t.styleIndex(1, 1), 0);
    // The search covers the given columns, both ends included. Row 2 has cells in A and C, so
    // starting at column 2 skips B and finds 3. Row 3 has none, and the answer is 0.
    EXPECT_EQ(t.nextCellInRow(2, 1, 3), 1);
    EXPECT_EQ(t.nextCellInRow(2, 2, 3), 3);
    EXPECT_EQ(t.nextCellInRow(3, 1, 3), 0);
    const XlsxTemplate::PageSetup& page = t.pageSetup();
    EXPECT_EQ(page.orientation, QStringLiteral("landscape"));
    EXPECT_EQ(page.paperSize, 9);
    EXPECT_EQ(page.fitToHeight, 0);
    EXPECT_DOUBLE_EQ(page.left, 0.5);
    EXPECT_DOUBLE_EQ(page.bottom, 0.7);
}

// Whatever a value looks like, it is saved as the text it is; the template stays as it was.
TEST_F(XlsxTemplateTest, FilledValuesAreSavedAsTextsAndTheTemplateIsNeverWritten)
{
    const QString path = make(kSheet);
    const QByteArray before = digest(path);
    XlsxTemplate t = XlsxTemplate::open(path);
    // Texts a spreadsheet program would like to reinterpret: a formula, a number with a leading
    // zero, a date and markup characters. C2 held a number before, row 3 had no cells at all, and
    // the last case blanks a cell that has a look.
    const struct
    {
        int row, column;
        const char* text;
    } cases[] = {{2, 1, "=1+1"}, {2, 3, "01234"}, {3, 1, "05/03/2024"}, {3, 2, "a & <b> \"c\""}, {4, 1, ""}};
    for (const auto& c : cases)
        t.setText(c.row, c.column, QString::fromUtf8(c.text));
    t.setRowHeight(2, 90);
    const QString copy = folder.filePath(QStringLiteral("copy.xlsx"));
    t.save(copy);
    // Compared after saving, so neither filling nor saving may have touched the template file.
    EXPECT_EQ(digest(path), before);

    const XlsxTemplate back = XlsxTemplate::open(copy);
    for (const auto& c : cases)
        EXPECT_EQ(back.text(c.row, c.column), QString::fromUtf8(c.text)) << c.text;
    EXPECT_DOUBLE_EQ(back.rowHeight(2), 90.0);
    // The two indexes come from different files and can be compared only because saving keeps the
    // numbering of the styles.
    EXPECT_EQ(back.styleIndex(4, 1), XlsxTemplate::open(path).styleIndex(4, 1))
        << "a blanked cell keeps its look";
    EXPECT_EQ(back.mergeCount(1, 2), 2);

    // XlsxTemplate shows numbers as text as well, so only the type stored in the XML proves that
    // the values were saved as texts. A4 is left out because it was blanked.
    const XlsxSheetReader reader(copy);
    ASSERT_TRUE(reader.ok());
    for (const char* ref : {"A2", "C2", "A3", "B3"}) {
        const XlsxSheetReader::Cell cell = reader.at(QString::fromLatin1(ref));
        EXPECT_TRUE(cell.type == "s" || cell.type == "inlineStr") << ref << " " << cell.type.toStdString();
        EXPECT_FALSE(cell.isFormula) << ref;
    }
    EXPECT_TRUE(reader.at(QStringLiteral("A1")).bold);
}

// Inserting a block pushes only its own columns down, the new cells look like the cells below.
TEST_F(XlsxTemplateTest, InsertedCellsPushTheirColumnsDown)
{
    XlsxTemplate t = XlsxTemplate::open(make(R"({"sheet": "S", "styles": {"box": {"border": 1}},
      "cells": [{"ref": "A2", "text": "left"}, {"ref": "B2", "text": "b2", "style": "box"},
                {"ref": "C2", "text": "c2", "style": "box"}, {"ref": "B3", "text": "b3"},
                {"ref": "D2", "text": "right"}, {"ref": "B5", "text": "b5"}]})"));
    const int look = t.styleIndex(2, 2);
    // Each call inserts one row of cells in columns B and C. After two calls "b2" has gone from
    // row 2 to 4, "b3" from 3 to 5 and "b5" from 5 to 7, while columns A and D stay put.
    t.insertCellsDown(XlsxTemplate::Area::cells(2, 2, 2, 3));
    t.insertCellsDown(XlsxTemplate::Area::cells(2, 2, 2, 3));
    EXPECT_EQ(t.text(2, 2), QString());
    EXPECT_EQ(t.styleIndex(2, 2), look);
    EXPECT_EQ(t.text(4, 2), QStringLiteral("b2"));
    EXPECT_EQ(t.text(4, 3), QStringLiteral("c2"));
    EXPECT_EQ(t.text(5, 2), QStringLiteral("b3"));
    EXPECT_EQ(t.text(7, 2), QStringLiteral("b5"));
    EXPECT_EQ(t.text(2, 1), QStringLiteral("left"));
    EXPECT_EQ(t.text(2, 4), QStringLiteral("right"));
    EXPECT_EQ(t.usedRange().bottom, 7);
    // The source comes first: row 4, column 3 is copied to row 2, column 3, one of the inserted
    // cells.
    t.copyValue(4, 3, 2, 3);
    EXPECT_EQ(t.text(2, 3), QStringLiteral("c2"));

    const QString copy = folder.filePath(QStringLiteral("copy.xlsx"));
    t.save(copy);
    const XlsxTemplate back = XlsxTemplate::open(copy);
    EXPECT_EQ(back.text(7, 2), QStringLiteral("b5"));
    EXPECT_EQ(back.text(4, 3), QStringLiteral("c2"));
}

TEST_F(XlsxTemplateTest, AnInsertThatWouldCutAMergedRangeChangesNothing)
{
    XlsxTemplate t = XlsxTemplate::open(make(R"({"sheet": "S",
      "cells": [{"ref": "A1", "text": "a1"}],
      "merges": [{"range": "B3:C3", "text": "merged"}]})"));
    try {
        // Only column B would move, which would push B3 down and leave C3 behind, although both
        // belong to one merged range.
        t.insertCellsDown(XlsxTemplate::Area::cells(1, 2, 1, 2));
        FAIL() << "the insert went through";
    } catch (const KelError& e) {
        EXPECT_EQ(e.number(), SpreadsheetApp::ApplicationDefinedError);
    }
    // The refusal has to come before any cell is moved, so both the text and the range are still
    // where they were.
    EXPECT_EQ(t.text(3, 2), QStringLiteral("merged"));
    EXPECT_EQ(t.mergeArea(3, 2), XlsxTemplate::Area::cells(3, 2, 3, 3));
}

TEST_F(XlsxTemplateTest, FilesThatAreNoWorkbookAreRefusedWithTheReason)
{
    const QString notZip = folder.filePath(QStringLiteral("text.xlsx"));
    {
        // The inner block closes the file, so its text is on disk before the template is opened.
        QFile f(notZip);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("just some text");
    }
    for (const QString& path : {notZip, folder.filePath(QStringLiteral("missing.xlsx"))}) {
        try {
            XlsxTemplate::open(path);
            ADD_FAILURE() << path.toStdString() << " opened";
        } catch (const KelError& e) {
            EXPECT_EQ(e.number(), SpreadsheetApp::ApplicationDefinedError);
            EXPECT_FALSE(e.description().isEmpty());
        }
    }
    // A package without the sheet the workbook names.
    XlsxPackage package = XlsxPackage::readFile(make(kSheet));
    // Copies all parts except the worksheets, so the workbook part still names a sheet that the
    // package does not contain.
    XlsxPackage broken;
    for (const QString& name : package.names())
        if (!name.startsWith(QLatin1String("xl/worksheets/")))
            broken.setPart(name, package.part(name));
    EXPECT_THROW(XlsxTemplate::fromPackage(broken), KelError);
}

TEST_F(XlsxTemplateTest, BadDescriptionsNameWhatIsWrong)
{
    // In turn: text that is no JSON, a cell reference that cannot be read, a merge of a single
    // cell without a range, and a style that is a number instead of an object.
    for (const char* json : {"not json", R"({"cells": [{"ref": "??", "text": "x"}]})",
                             R"({"merges": [{"range": "B2"}]})", R"({"styles": {"a": 3}})"}) {
        try {
            XlsxDescription::write(QByteArray(json), folder.filePath(QStringLiteral("bad.xlsx")));
            ADD_FAILURE() << json << " was written";
        } catch (const KelError& e) {
            EXPECT_FALSE(e.description().isEmpty()) << json;
        }
        // A bad description must not leave a file behind that could later be taken for a template.
        EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("bad.xlsx")))) << json;
    }
}

// ---- Printing ----------------------------------------------------------------------------------

TEST(PdfPrintTest, TheCommandKeepsEachWordOneArgument)
{
    // Sets the command for this test, with %p for the printer and %f for the file. Quotes hold
    // words together and are dropped: "a title" becomes one argument without them.
    PdfPrint::Command command(QStringLiteral("lp -d %p -t \"a title\" %f"));
    // The spaces in the printer name and the path must not split them, since the result is a list
    // of arguments and not a shell line.
    EXPECT_EQ(PdfPrint::commandFor(QStringLiteral("office printer"), QStringLiteral("/tmp/my file.pdf")),
              (QStringList{"lp", "-d", "office printer", "-t", "a title", "/tmp/my file.pdf"}));
    // A file name that looks like a shell command stays a file name.
    EXPECT_EQ(PdfPrint::commandFor(QStringLiteral("p"), QStringLiteral("x; rm -rf ~")).last(),
              QStringLiteral("x; rm -rf ~"));
}

TEST(SpreadsheetPdfTest, AMissingProgramNamesThePackageToInstall)
{
    // Names a program that does not exist. program() then answers with an empty text, while
    // requireProgram() raises, so a caller can either ask first or rely on the error.
    SpreadsheetPdf::Program missing(QStringLiteral("no-such-spreadsheet-program"));
    EXPECT_TRUE(SpreadsheetPdf::program().isEmpty());
    try {
        SpreadsheetPdf::requireProgram();
        FAIL() << "no error";
    } catch (const KelError& e) {
        EXPECT_EQ(e.number(), SpreadsheetApp::CannotCreateObject);
        // The message has to name the package, so that the user learns what to install and not
        // only that something is missing.
        EXPECT_TRUE(e.description().contains(QLatin1String(SpreadsheetPdf::PackageName)))
            << e.description().toStdString();
    }
}

} // namespace

/*
 * Drives the workspace's print and export pictures with real mouse clicks and checks what leaves
 * the program: a PDF made from the detail template, or an Excel workbook of a node's actions. The
 * fixture points the program folder at the template, and its desktop records the paths it is asked
 * to open instead of opening them. A test prepares the database and user, selects an action or
 * node, clicks, then reads the message boxes and the resulting files. Refused or failing runs must
 * also print or open nothing, and several check that no screen lock is left.
 */
#include "EditorFixture.h"
#include "PdfText.h"
#include "TestOutput.h"
#include "XlsxSheetReader.h"
#include "platform/office/PdfPrint.h"
#include "platform/office/Printer.h"
#include "platform/office/SpreadsheetApp.h"
#include "platform/office/SpreadsheetPdf.h"
#include "platform/office/XlsxDescription.h"
#include "platform/ui/ProgramFacts.h"
#include "workspace/PictureButton.h"

#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>

namespace {

// The editor with the program's print template beside the program, a desktop that records the
// files it opens, and a printer whose print command copies the PDF where the test reads it.
class PrintAndExport : public EditorFixture
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        // The folder set here is the one holding the template file: absolutePath() drops the file
        // name. Tests that need another template write their own detail.xlsx into the temporary
        // folder and move the program folder there.
        ProgramFacts::setProgramFolder(QFileInfo(QStringLiteral(KEL_TEST_DETAIL_TEMPLATE)).absolutePath());
        // The handler writes to this fixture's list, so it must not outlive the fixture. Returning
        // true tells the caller that the file was opened.
        desktop = std::make_unique<SpreadsheetApp::Desktop>(folder.path(), [this](const QString& path) {
            opened << path;
            return true;
        });
    }
    void TearDown() override
    {
        // The base teardown runs while the desktop and program folder are still in place; only
        // then are they taken away, so the next test starts without this one's settings.
        EditorFixture::TearDown();
        desktop.reset();
        ProgramFacts::reset();
    }
    // Target of the copy command the tests install. The file exists only once that command has
    // run, so its absence proves that nothing was printed.
    QString printed() const { return folder.filePath(QStringLiteral("printed.pdf")); }
    void click(PictureButton* picture)
    {
        QTest::mouseClick(picture, Qt::LeftButton);
        // Work the click has queued is run here, so the caller can check boxes and files straight
        // away.
        QApplication::processEvents();
    }
    void clickTab(int index)
    {
        QTest::mouseClick(w().tw_tab(), Qt::LeftButton, {}, w().tw_tab()->tabRect(index).center());
        QApplication::processEvents();
    }
    QTemporaryDir folder;
    // Paths in the order they were handed over. Nothing clears the list between clicks, so a
    // second export in the same test is found at index 1.
    QStringList opened;
    std::unique_ptr<SpreadsheetApp::Desktop> desktop;
};

// ---- The print ---------------------------------------------------------------------------------

TEST_F(PrintAndExport, ThePrintPictureRefusesWhatItCannotPrint)
{
    setUpAs("DEMO");
    showCountry(QStringLiteral("Benelux"), QStringLiteral("Netherlands"));
    ASSERT_GT(w().grd_detail()->Rows(), 0);
    // The picture is not shown, but the click is sent to it all the same, so the refusal must come
    // from the handler itself and not from the picture being out of reach.
    EXPECT_FALSE(shown(w().print_detail())) << "no action shown, nothing to print";
    click(w().print_detail());
    ASSERT_EQ(m_boxes.texts().size(), 1);
    EXPECT_TRUE(m_boxes.texts()[0].contains(QLatin1String("Please select a row.")))
        << m_boxes.texts()[0].toStdString();
    m_boxes.clear();

    // 1002 is raised for HKELLER, not for the user working.
    const QStringList codes = gridColumn("AC_code");
    // Checked first because indexOf gives -1 for a missing code, which would be clicked as a row
    // number.
    ASSERT_TRUE(codes.contains(QStringLiteral("1002")));
    clickCell(w().grd_detail(), int(codes.indexOf(QStringLiteral("1002"))), 4);
    ASSERT_EQ(w().dtText(0), QStringLiteral("1002"));
    click(w().print_detail());
    ASSERT_EQ(m_boxes.texts().size(), 1);
    EXPECT_TRUE(m_boxes.texts()[0].contains(QLatin1String("Action is not raised for logged user.")));
    m_boxes.clear();

    // The editor showing another action than the grid's current row prints nothing, silently.
    static_cast<QLineEdit*>(w().dt(0))->setText(QStringLiteral("9999"));
    click(w().print_detail());
    EXPECT_TRUE(m_boxes.texts().isEmpty()) << m_boxes.texts().join('|').toStdString();
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(PrintAndExport, TheShownActionIsPrintedFromTheTemplate)
{
    // The PDF is made by a separate spreadsheet program. Stopping here names the package to
    // install instead of leaving a chain of later failures.
    ASSERT_FALSE(SpreadsheetPdf::program().isEmpty())
        << "scripts/setup installs " << SpreadsheetPdf::PackageName;
    // The template's bytes before the print, compared at the end to show that filling it in works
    // on something other than the file itself. An unreadable file gives an empty array, which the
    // next check refuses.
    const QByteArray templateBefore = [] {
        QFile f(QStringLiteral(KEL_TEST_DETAIL_TEMPLATE));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    ASSERT_FALSE(templateBefore.isEmpty());
    setUpAs("HKELLER");
    showAction(QStringLiteral("Benelux"), QStringLiteral("Netherlands"), QStringLiteral("1002"));
    ASSERT_GT(lines()->Rows(), 0);
    const QString firstSample = lines()->Data(0, Value("SD_Desc")).toText();

    {
        // Printer list and print command last for this block only, so the second print below does
        // not go through the copy command. In the command, %f stands for the PDF's path.
        Printer::Installed printers({QStringLiteral("office")});
        PdfPrint::Command command(QStringLiteral("cp %f ") + printed());
        click(w().print_detail());
    }
    EXPECT_EQ(m_boxes.texts().join(u'|').toStdString(), "Detail was printed!");
    ASSERT_TRUE(QFile::exists(printed()));
    const QString text = pdfPageText(printed(), 1);
    for (const QString& shown :
         {QStringLiteral("1002"), w().srch_Customer()->Text(), firstSample, w().dtText(3)})
        EXPECT_TRUE(text.contains(shown)) << shown.toStdString() << " not in:\n" << text.toStdString();
    // Template fields are written in square brackets, such as [AC_code] or [_SD_Desc]. An opening
    // bracket with a field's prefix left in the page means a field was not filled in.
    EXPECT_FALSE(text.contains(QLatin1String("[_"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QLatin1String("[CCU"))) << text.toStdString();
    EXPECT_TRUE(pdfToPng(printed(), testOutputFile(QStringLiteral("action-print"))));
    QFile again(QStringLiteral(KEL_TEST_DETAIL_TEMPLATE));
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll(), templateBefore) << "the template was written";

    // Without a printer the PDF printer's file is written and handed to the desktop.
    m_boxes.clear();
    const QString pdfFile = folder.filePath(QStringLiteral("Print.pdf"));
    Printer::Installed none({});
    Printer::current().setOutputFile(pdfFile);
    click(w().print_detail());
    EXPECT_EQ(m_boxes.texts().join(u'|').toStdString(), "Detail was printed!");
    // One path after two prints: the first went to the print command and never reached the
    // desktop.
    EXPECT_EQ(opened, QStringList{pdfFile});
    EXPECT_TRUE(pdfPageText(pdfFile, 1).contains(QLatin1String("1002")));
    // Cleared so that the current printer does not keep a path into this test's temporary folder.
    Printer::current().setOutputFile(QString());
}

// Nothing reaches the printer when the template cannot be printed; each box says why.
TEST_F(PrintAndExport, APrintThatCannotBeMadePrintsNothingAndSaysWhy)
{
    setUpAs("HKELLER");
    showAction(QStringLiteral("Benelux"), QStringLiteral("Netherlands"), QStringLiteral("1002"));
    Printer::Installed printers({QStringLiteral("office")});
    PdfPrint::Command command(QStringLiteral("cp %f ") + printed());
    // Taken while the program folder is still the real template's; the second half of the test
    // moves it.
    const QString templatePath = QDir(ProgramFacts::programFolder()).filePath(QStringLiteral("detail.xlsx"));
    {
        // Replaces the spreadsheet program for this block only, so the refusal of the second
        // template below cannot be blamed on a missing program.
        SpreadsheetPdf::Program missing(QStringLiteral("no-such-spreadsheet-program"));
        click(w().print_detail());
    }
    // Two boxes for one click: the first gives the cause and the package to install, the second
    // the template that could not be opened. The B2 template below brings only the second.
    ASSERT_EQ(m_boxes.texts().size(), 2) << m_boxes.texts().join('|').toStdString();
    EXPECT_TRUE(m_boxes.texts()[0].startsWith(QLatin1String("Error opening Excel: ")));
    EXPECT_TRUE(m_boxes.texts()[0].contains(QLatin1String(SpreadsheetPdf::PackageName)))
        << m_boxes.texts()[0].toStdString();
    EXPECT_EQ(m_boxes.texts()[1],
              QStringLiteral("Not possible to open excell document! (") + templatePath + u')');

    // A template whose cells do not start at A1 is refused the same way.
    m_boxes.clear();
    XlsxDescription::write(R"({"sheet": "S", "cells": [{"ref": "B2", "text": "[AC_code]"}]})",
                           folder.filePath(QStringLiteral("detail.xlsx")));
    ProgramFacts::setProgramFolder(folder.path());
    click(w().print_detail());
    EXPECT_EQ(m_boxes.texts(), QStringList{QStringLiteral("Not possible to open excell document! (") +
                                           folder.filePath(QStringLiteral("detail.xlsx")) + u')'});
    // Covers both attempts, since the copy command was installed throughout and nothing has
    // removed its target.
    EXPECT_FALSE(QFile::exists(printed()));
    EXPECT_EQ(probe().lockCount(), 0) << "the screen stays locked";
}

// A step that fails stops the print at once: its error is shown, nothing is printed and the
// template stays as it was.
TEST_F(PrintAndExport, AFailingStepStopsThePrintBeforeAnythingIsPrinted)
{
    setUpAs("HKELLER");
    showAction(QStringLiteral("Benelux"), QStringLiteral("Netherlands"), QStringLiteral("1001"));
    ASSERT_GE(lines()->Rows(), 2);
    // The table's second line would cut the merged range under it.
    const QString path = folder.filePath(QStringLiteral("detail.xlsx"));
    // The table row is row 2, so the action's first line fits there. Its second line needs row 3,
    // where B3:E3 is merged, and that step fails. This is why the action must have at least two
    // lines.
    XlsxDescription::write(R"({"sheet": "S", "cells": [{"ref": "A1", "text": "[AC_code]"},
        {"ref": "B2", "text": "[_xDSD_Code]"}, {"ref": "C2", "text": "[_SD_Desc]"}],
        "merges": [{"range": "B3:E3", "text": "notes"}]})",
                           path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    // Closed here so that the same object can be opened again after the print and read from the
    // start.
    file.close();
    ProgramFacts::setProgramFolder(folder.path());
    Printer::Installed printers({QStringLiteral("office")});
    PdfPrint::Command command(QStringLiteral("cp %f ") + printed());
    click(w().print_detail());
    // Exactly one box: the steps after the failing one must not run and add messages of their own.
    ASSERT_EQ(m_boxes.texts().size(), 1) << m_boxes.texts().join('|').toStdString();
    EXPECT_TRUE(m_boxes.texts()[0].startsWith(QLatin1String("Error:"))) << m_boxes.texts()[0].toStdString();
    EXPECT_FALSE(QFile::exists(printed()));
    EXPECT_EQ(probe().lockCount(), 0);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
}

// ---- The export --------------------------------------------------------------------------------

TEST_F(PrintAndExport, TheExportPictureAsksForANodeBelowARegion)
{
    setUpAs("HKELLER");
    // Clicked once before any node is chosen and once on a region. Both must be refused, hence the
    // two boxes expected.
    click(w().excel_export());
    clickNode(QStringLiteral("Benelux"));
    click(w().excel_export());
    ASSERT_EQ(m_boxes.texts().size(), 2) << m_boxes.texts().join('|').toStdString();
    for (const QString& text : m_boxes.texts())
        EXPECT_TRUE(text.contains(QLatin1String("Please select a node."))) << text.toStdString();
    EXPECT_TRUE(opened.isEmpty());
}

// The workbook of a node as the user's spreadsheet program gets it, read back from its file.
TEST_F(PrintAndExport, TheNodesActionsAreExportedWithTheirLines)
{
    // Sets up values that a spreadsheet easily spoils: the zero date, a town that looks like a
    // formula, a postcode with a leading zero and an address of 1200 characters. The first belongs
    // to action 1001, the others to the customer of 1002.
    setUpAs("HKELLER",
            {QStringLiteral("update Vob_Action set ACT_dueDate = '1899-12-30' where AC_code = '1001'"),
             QStringLiteral("update Claim_Customer set CCU_Town = '=1+1', CCU_Zip = '01234', "
                            "CCU_Addr1 = '%1' where CCU_VobKey = 'NL-0002'")
                 .arg(QString(1200, u'a'))});
    showCountry(QStringLiteral("Benelux"), QStringLiteral("Netherlands"));
    click(w().excel_export());
    EXPECT_EQ(m_boxes.texts().join('|').toStdString(), "Exported!");
    ASSERT_EQ(opened.size(), 1);
    const XlsxSheetReader sheet(opened[0]);
    ASSERT_TRUE(sheet.ok());
    EXPECT_EQ(sheet.at("A1").value, QStringLiteral("Action Ref."));
    EXPECT_EQ(sheet.at("C1").value, QStringLiteral("Action Type"));
    EXPECT_EQ(sheet.at("X1").value, QStringLiteral("Last update"));
    for (const char* empty : {"Y1", "AE1"})
        EXPECT_TRUE(sheet.at(empty).value.isEmpty()) << empty;
    EXPECT_EQ(sheet.at("AF1").type, QStringLiteral("none"));

    // Every row of the procedure, one per sample line, in its order.
    QStringList expected;
    // The expected rows come from calling the export's procedure directly, so the test follows the
    // data instead of a fixed list. An action with several sample lines appears once for each.
    const int cursor = db().OpenSQL(QStringLiteral("Vob_Action_qel_direct 'E',2,'HKELLER','BNL',1"));
    ASSERT_GT(cursor, 0) << db().LastErrorMessage().toStdString();
    for (; !db().Eof(cursor); db().Next(cursor))
        expected << db().GetFields(cursor, Value(0)).toText();
    db().Close(cursor);
    ASSERT_GE(expected.size(), 3);
    // One more than the data rows, for the header: 3 rows end at sheet row 4.
    EXPECT_EQ(sheet.lastRow(), expected.size() + 1);
    for (int i = 0; i < expected.size(); ++i) {
        const XlsxSheetReader::Cell code = sheet.at(QStringLiteral("A%1").arg(i + 2));
        EXPECT_EQ(code.value, expected[i]) << "row " << i + 2;
        // The reader gives a plain number an empty type, as the date and quantity checks below
        // rely on, so a type that is not empty means the code was written as text.
        EXPECT_NE(code.type, QString()) << "an action code stays a text";
    }
    // Index 0 is sheet row 2, below the header. With several lines for one action, indexOf picks
    // the first.
    const int row1001 = int(expected.indexOf(QStringLiteral("1001"))) + 2;
    const int row1002 = int(expected.indexOf(QStringLiteral("1002"))) + 2;
    EXPECT_TRUE(sheet.at(QStringLiteral("B%1").arg(row1001)).value.isEmpty()) << "the zero date";
    const XlsxSheetReader::Cell due = sheet.at(QStringLiteral("B%1").arg(row1002));
    EXPECT_EQ(due.type, QString()) << "a date is a number";
    // Without a number format the cell would show the bare day count instead of a date.
    EXPECT_FALSE(due.numberFormat.isEmpty());
    // Days counted from 30 December 1899, the same day that is treated as the zero date above.
    EXPECT_DOUBLE_EQ(due.value.toDouble(), 45387.0); // 5 April 2024
    EXPECT_EQ(sheet.at(QStringLiteral("I%1").arg(row1002)).value, QStringLiteral("=1+1"));
    EXPECT_FALSE(sheet.at(QStringLiteral("I%1").arg(row1002)).isFormula);
    // As a number this would come back as 1234.
    EXPECT_EQ(sheet.at(QStringLiteral("J%1").arg(row1002)).value, QStringLiteral("01234"));
    EXPECT_NE(sheet.at(QStringLiteral("J%1").arg(row1002)).type, QString());
    EXPECT_EQ(sheet.at(QStringLiteral("G%1").arg(row1002)).value, QString(1200, u'a'))
        << "a long text is cut";
    const XlsxSheetReader::Cell qty = sheet.at(QStringLiteral("R%1").arg(row1002));
    EXPECT_EQ(qty.type, QString()) << "a quantity is a number";
}

// Western bytes of another code page are read in that page; text the Western page cannot hold
// is genuine and stays as it is.
TEST_F(PrintAndExport, TextsAreRecodedForTheLanguagesCodePage)
{
    // U+00C0 is byte C0 in the Western page 1252, and C0 in page 1251 is the Cyrillic U+0410, so
    // the town must change. The three Cyrillic letters of the second address line have no byte in
    // 1252 and must come through untouched.
    setUpAs("HKELLER", {QStringLiteral("update Language set Code_Page = 1251 where Language_Code = 'E'"),
                        QString::fromUtf8("update Claim_Customer set CCU_Town = '\u00C0msterdam', "
                                          "CCU_Addr2 = '\u0416\u0443\u043A' where CCU_VobKey = 'NL-0002'")});
    showCountry(QStringLiteral("Benelux"), QStringLiteral("Netherlands"));
    click(w().excel_export());
    ASSERT_EQ(opened.size(), 1) << m_boxes.texts().join('|').toStdString();
    const XlsxSheetReader sheet(opened[0]);
    QStringList towns, subAddresses;
    // Whole columns are gathered, so the test does not depend on which row the customer's action
    // lands in.
    for (int row = 2; row <= sheet.lastRow(); ++row) {
        towns << sheet.at(QStringLiteral("I%1").arg(row)).value;
        subAddresses << sheet.at(QStringLiteral("H%1").arg(row)).value;
    }
    EXPECT_TRUE(towns.contains(QString::fromUtf8("\u0410msterdam"))) << towns.join('|').toStdString();
    EXPECT_TRUE(subAddresses.contains(QString::fromUtf8("\u0416\u0443\u043A")))
        << subAddresses.join('|').toStdString();
}

// A user name holding a quote goes to the procedure as text; a node whose actions went elsewhere
// meanwhile gives the header row alone.
TEST_F(PrintAndExport, AUserNameWithAQuoteAndAnEmptyResultAreExported)
{
    // The entry pairs the login with the key that holds the user's name, here O'BRIEN; the doubled
    // quotes are SQL's way of writing one. Action 1001 is raised for that name so that the first
    // export has a row to find.
    makeDatabase(
        {QString::fromUtf8("update Q_Config set cfg_value='tester\u00AESMP_USER_QUOTE' "
                           "where cfg_key='EXT_SMP_USERS'"),
         QStringLiteral("insert into Q_Config (cfg_key, cfg_value) values ('SMP_USER_QUOTE', 'O''BRIEN')"),
         QStringLiteral("update Vob_Action set ACT_raisedFor = 'O''BRIEN' where AC_code = '1001'")});
    // A fatal failure inside a helper only leaves that helper, so it has to be asked for before
    // going on.
    ASSERT_FALSE(HasFatalFailure());
    makeWorkspace();
    ASSERT_TRUE(w().Load_Q_Com()) << m_boxes.texts().join('|').toStdString();
    ASSERT_EQ(w().QEL_NANME(), QStringLiteral("O'BRIEN"));
    showCountry(QStringLiteral("Benelux"), QStringLiteral("Netherlands"));
    click(w().excel_export());
    EXPECT_EQ(m_boxes.texts().join('|').toStdString(), "Exported!");
    ASSERT_EQ(opened.size(), 1);
    const XlsxSheetReader first(opened[0]);
    EXPECT_GE(first.lastRow(), 2);
    EXPECT_EQ(first.at("A2").value, QStringLiteral("1001"));

    // Changes the database behind the open workspace: the node stays selected, but its only action
    // for this user is gone. The export must still succeed, with a workbook of one header row.
    sql(QStringLiteral("update Vob_Action set ACT_raisedFor = 'HKELLER' where AC_code = '1001'"));
    m_boxes.clear();
    click(w().excel_export());
    EXPECT_EQ(m_boxes.texts().join('|').toStdString(), "Exported!");
    ASSERT_EQ(opened.size(), 2);
    const XlsxSheetReader second(opened[1]);
    EXPECT_EQ(second.lastRow(), 1);
    EXPECT_EQ(second.at("A1").value, QStringLiteral("Action Ref."));
}

TEST_F(PrintAndExport, AFailingRequestIsToldAndTheScreenIsReleased)
{
    setUpAs("HKELLER");
    showCountry(QStringLiteral("Benelux"), QStringLiteral("Netherlands"));
    // Set only after the node is shown, so the request that fails is the export's own.
    db().faultSeam().failMatching(QStringLiteral("Vob_Action_qel_direct"), 50000);
    click(w().excel_export());
    ASSERT_EQ(m_boxes.texts().size(), 1);
    EXPECT_TRUE(m_boxes.texts()[0].startsWith(QLatin1String("Excel export failed: ")))
        << m_boxes.texts()[0].toStdString();
    EXPECT_TRUE(opened.isEmpty());
    // The error path must give back every lock it took, or the user could not go on working after
    // the message.
    EXPECT_EQ(probe().lockCount(), 0);
}

} // namespace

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
        ProgramFacts::setProgramFolder(QFileInfo(QStringLiteral(KEL_TEST_DETAIL_TEMPLATE)).absolutePath());
        desktop = std::make_unique<SpreadsheetApp::Desktop>(folder.path(), [this](const QString& path) {
            opened << path;
            return true;
        });
    }
    void TearDown() override
    {
        EditorFixture::TearDown();
        desktop.reset();
        ProgramFacts::reset();
    }
    QString printed() const { return folder.filePath(QStringLiteral("printed.pdf")); }
    void click(PictureButton* picture)
    {
        QTest::mouseClick(picture, Qt::LeftButton);
        QApplication::processEvents();
    }
    void clickTab(int index)
    {
        QTest::mouseClick(w().tw_tab(), Qt::LeftButton, {}, w().tw_tab()->tabRect(index).center());
        QApplication::processEvents();
    }
    QTemporaryDir folder;
    QStringList opened;
    std::unique_ptr<SpreadsheetApp::Desktop> desktop;
};

// ---- The print ---------------------------------------------------------------------------------

TEST_F(PrintAndExport, ThePrintPictureRefusesWhatItCannotPrint)
{
    setUpAs("DEMO");
    showCountry(QStringLiteral("Benelux"), QStringLiteral("Netherlands"));
    ASSERT_GT(w().grd_detail()->Rows(), 0);
    EXPECT_FALSE(shown(w().print_detail())) << "no action shown, nothing to print";
    click(w().print_detail());
    ASSERT_EQ(m_boxes.texts().size(), 1);
    EXPECT_TRUE(m_boxes.texts()[0].contains(QLatin1String("Please select a row."))) << m_boxes.texts()[0].toStdString();
    m_boxes.clear();

    // 1002 is raised for HKELLER, not for the user working.
    const QStringList codes = gridColumn("AC_code");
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
    ASSERT_FALSE(SpreadsheetPdf::program().isEmpty()) << "scripts/setup installs " << SpreadsheetPdf::PackageName;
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
        Printer::Installed printers({QStringLiteral("office")});
        PdfPrint::Command command(QStringLiteral("cp %f ") + printed());
        click(w().print_detail());
    }
    EXPECT_EQ(m_boxes.texts().join(u'|').toStdString(), "Detail was printed!");
    ASSERT_TRUE(QFile::exists(printed()));
    const QString text = pdfPageText(printed(), 1);
    for (const QString& shown : {QStringLiteral("1002"), w().srch_Customer()->Text(), firstSample,
                                 w().dtText(3)})
        EXPECT_TRUE(text.contains(shown)) << shown.toStdString() << " not in:\n" << text.toStdString();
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
    EXPECT_EQ(opened, QStringList{pdfFile});
    EXPECT_TRUE(pdfPageText(pdfFile, 1).contains(QLatin1String("1002")));
    Printer::current().setOutputFile(QString());
}

// Nothing reaches the printer when the template cannot be printed; each box says why.
TEST_F(PrintAndExport, APrintThatCannotBeMadePrintsNothingAndSaysWhy)
{
    setUpAs("HKELLER");
    showAction(QStringLiteral("Benelux"), QStringLiteral("Netherlands"), QStringLiteral("1002"));
    Printer::Installed printers({QStringLiteral("office")});
    PdfPrint::Command command(QStringLiteral("cp %f ") + printed());
    const QString templatePath = QDir(ProgramFacts::programFolder()).filePath(QStringLiteral("detail.xlsx"));
    {
        SpreadsheetPdf::Program missing(QStringLiteral("no-such-spreadsheet-program"));
        click(w().print_detail());
    }
    ASSERT_EQ(m_boxes.texts().size(), 2) << m_boxes.texts().join('|').toStdString();
    EXPECT_TRUE(m_boxes.texts()[0].startsWith(QLatin1String("Error opening Excel: ")));
    EXPECT_TRUE(m_boxes.texts()[0].contains(QLatin1String(SpreadsheetPdf::PackageName))) << m_boxes.texts()[0].toStdString();
    EXPECT_EQ(m_boxes.texts()[1], QStringLiteral("Not possible to open excell document! (") + templatePath + u')');

    // A template whose cells do not start at A1 is refused the same way.
    m_boxes.clear();
    XlsxDescription::write(R"({"sheet": "S", "cells": [{"ref": "B2", "text": "[AC_code]"}]})",
                           folder.filePath(QStringLiteral("detail.xlsx")));
    ProgramFacts::setProgramFolder(folder.path());
    click(w().print_detail());
    EXPECT_EQ(m_boxes.texts(), QStringList{QStringLiteral("Not possible to open excell document! (") +
                                           folder.filePath(QStringLiteral("detail.xlsx")) + u')'});
    EXPECT_FALSE(QFile::exists(printed()));
    EXPECT_EQ(probe().lockCount(), 0) << "the screen stays locked";
}

} // namespace

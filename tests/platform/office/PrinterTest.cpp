#include "platform/office/Printer.h"
#include "PdfText.h"
#include "platform/office/PrintDialog.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class PrinterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        printer.setDeviceName(Printer::pdfPrinterName());
        printer.setOutputFile(pdf);
    }

    void TearDown() override { printer.killDoc(); }

    QStringList filesInFolder() const { return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden); }

    QTemporaryDir folder;
    QString pdf = QDir(folder.path()).filePath("print.pdf");
    Printer& printer = Printer::current();
};

TEST_F(PrinterTest, WithoutInstalledPrintersThePdfPrinterIsThere)
{
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "this machine has printers";
    EXPECT_EQ(Printer::installedNames(), QStringList{Printer::pdfPrinterName()});
    Printer::Installed none({});
    EXPECT_TRUE(Printer::installedNames().isEmpty());
}

TEST_F(PrinterTest, DocumentGoesToItsFileOnlyWhenItEnds)
{
    printer.printText(720, 1080, "first page");
    printer.newPage();
    printer.printText(720, 1080, "second page");
    EXPECT_TRUE(printer.isPrinting());
    EXPECT_FALSE(QFileInfo::exists(pdf));
    EXPECT_EQ(printer.outputFile(), pdf);

    printer.endDoc();
    EXPECT_FALSE(printer.isPrinting());
    EXPECT_EQ(filesInFolder(), QStringList{"print.pdf"});
    EXPECT_EQ(pdfPageCount(pdf), 2);
    EXPECT_TRUE(pdfPageText(pdf, 2).contains("second page"));
    EXPECT_EQ(printer.outputFile(), pdf);
}

TEST_F(PrinterTest, DiscardedDocumentLeavesNoFile)
{
    printer.printText(720, 1080, "never seen");
    printer.killDoc();
    EXPECT_TRUE(filesInFolder().isEmpty());
    printer.endDoc();
    EXPECT_TRUE(filesInFolder().isEmpty());
}

TEST_F(PrinterTest, MeasuresAreInTwipsOfThePrintablePage)
{
    const QRect paint = printer.qprinter().pageLayout().paintRectPixels(printer.qprinter().resolution());
    EXPECT_NEAR(printer.scaleWidth(), paint.width() * 1440.0 / printer.qprinter().resolution(), 1e-6);
    EXPECT_EQ(printer.toDeviceX(1440), printer.qprinter().resolution());
    EXPECT_DOUBLE_EQ(printer.twipsPerPixelY(), 1440.0 / printer.qprinter().resolution());
    // A nine-point font: a line is higher than nine points (180 twips) and lower than two lines'
    // worth; which face the machine gives for the family decides the rest. Twips do not move
    // with the resolution of the device.
    QFont font("Arial");
    font.setPointSizeF(9);
    printer.setFont(font);
    const double line = printer.textHeight("I");
    EXPECT_GT(line, 180);
    EXPECT_LT(line, 360);
    const int resolution = printer.qprinter().resolution();
    printer.qprinter().setResolution(resolution * 2);
    EXPECT_NEAR(printer.textHeight("I"), line, 0.05 * line);
    EXPECT_EQ(printer.toDeviceX(1440), resolution * 2);
    printer.qprinter().setResolution(resolution);
    EXPECT_NEAR(printer.textHeight("a\nb"), 2 * printer.textHeight("I"), 1e-6);
    EXPECT_NEAR(printer.textWidth("ii\niiii"), printer.textWidth("iiii"), 1e-6);
    EXPECT_GT(printer.textWidth("iiii"), printer.textWidth("ii"));
}

TEST_F(PrinterTest, DialogScriptAnswersAndRecordsWhatWasOffered)
{
    PrintDialog::Script script({PrintDialog::Answer{true, true, {}}, PrintDialog::Answer{true, true, {}},
                                PrintDialog::Answer{false, false, {}}});
    int flags = 0;
    EXPECT_TRUE(PrintDialog::show(nullptr, printer, flags));
    EXPECT_EQ(flags, PrintDialog::Selection);
    // The selection cannot be chosen where it was not offered.
    flags = PrintDialog::NoSelection;
    EXPECT_TRUE(PrintDialog::show(nullptr, printer, flags));
    EXPECT_EQ(flags, 0);
    EXPECT_FALSE(PrintDialog::show(nullptr, printer, flags));
    ASSERT_EQ(script.shown().size(), 3u);
    EXPECT_EQ(script.shown()[1].flags, PrintDialog::NoSelection);
    EXPECT_EQ(script.shown()[0].deviceName, Printer::pdfPrinterName());
}

TEST_F(PrinterTest, DialogAnswerWithAFilePrintsThere)
{
    const QString other = QDir(folder.path()).filePath("chosen.pdf");
    PrintDialog::Script script({PrintDialog::Answer{true, false, other}});
    int flags = 0;
    ASSERT_TRUE(PrintDialog::show(nullptr, printer, flags));
    printer.printText(720, 1080, "printed where chosen");
    printer.endDoc();
    EXPECT_TRUE(pdfPageText(other, 1).contains("printed where chosen"));
}

} // namespace

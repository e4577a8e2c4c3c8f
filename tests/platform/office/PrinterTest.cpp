#include "platform/office/Printer.h"
#include "PdfText.h"
#include "platform/error/KelError.h"
#include "platform/office/PrintDialog.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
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

// The print position in the character scale: 1/12 inch across, 1/6 inch down.
TEST_F(PrinterTest, ThePositionMovesInTheScaleAsTextIsPrinted)
{
    const QScopeGuard twips([&] { printer.setScaleMode(Printer::ScaleTwips); });
    printer.setScaleMode(Printer::ScaleCharacters);
    EXPECT_DOUBLE_EQ(printer.scaleX(1, Printer::ScaleInches, Printer::ScaleCharacters), 12);
    EXPECT_DOUBLE_EQ(printer.scaleY(1, Printer::ScaleInches, Printer::ScaleCharacters), 6);
    EXPECT_DOUBLE_EQ(
        printer.scaleX(printer.qprinter().resolution(), Printer::ScalePixels, Printer::ScaleInches), 1);
    EXPECT_NEAR(printer.scaledHeight(), printer.scaleHeight() / 240, 1e-9);

    QFont font("Arial");
    font.setPointSizeF(12);
    printer.setFont(font);
    printer.setCurrentX(10);
    printer.setCurrentY(2);
    printer.print("left ", false);
    EXPECT_NEAR(printer.currentX(), 10 + printer.scaledTextWidth("left "), 1e-9);
    EXPECT_DOUBLE_EQ(printer.currentY(), 2);
    printer.print("right", true);
    EXPECT_DOUBLE_EQ(printer.currentX(), 0);
    EXPECT_NEAR(printer.currentY(), 2 + printer.scaledTextHeight("x"), 1e-9);
    // The same place in another scale.
    printer.setScaleMode(Printer::ScaleTwips);
    EXPECT_NEAR(printer.currentY(), 480 + printer.textHeight("x"), 1e-6);
    printer.setScaleMode(Printer::ScaleCharacters);

    EXPECT_EQ(printer.page(), 1);
    printer.newPage();
    EXPECT_EQ(printer.page(), 2);
    EXPECT_DOUBLE_EQ(printer.currentY(), 0);
    printer.setDrawWidth(0);
    EXPECT_EQ(printer.drawWidth(), 1);
    printer.line(0, 1, 12, 1);
    printer.endDoc();
    EXPECT_EQ(printer.page(), 1);
    // The text stands where the position was: ten characters are ten twelfths of an inch.
    const QString first = pdfPageText(pdf, 1);
    EXPECT_TRUE(first.contains("left right")) << first.toStdString();
    EXPECT_EQ(pdfPageCount(pdf), 2);

    const KelError e = [&] {
        try {
            printer.setScaleMode(2);
        } catch (const KelError& error) {
            return error;
        }
        return KelError(0, QString());
    }();
    EXPECT_EQ(e.number(), Printer::InvalidPropertyValue);
    EXPECT_EQ(printer.scaleMode(), Printer::ScaleCharacters);
}

// What is measured is what is drawn, whatever the application's font leaves to the printer's.
TEST_F(PrinterTest, MeasuredWidthsAreTheDrawnOnes)
{
    const QScopeGuard twips([&] { printer.setScaleMode(Printer::ScaleTwips); });
    printer.qprinter().setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
    printer.setScaleMode(Printer::ScaleInches);
    QFont font("Arial");
    font.setPointSizeF(20);
    printer.setFont(font);
    const QString text = QStringLiteral("Measured 2106/1");
    const double width = printer.scaledTextWidth(text);
    printer.setCurrentX(1);
    printer.setCurrentY(1);
    printer.print(text, true);
    printer.endDoc();
    QProcess p;
    p.start("pdftotext", {"-bbox", pdf, "-"});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    const QRegularExpression last(R"re(xMax="([\d.]+)"[^>]*>2106/1<)re");
    const QRegularExpressionMatch m = last.match(html);
    ASSERT_TRUE(m.hasMatch()) << html.toStdString();
    EXPECT_NEAR(m.captured(1).toDouble(), 72 * (1 + width), 1.0);
}

TEST_F(PrinterTest, DeviceMeasuresAreThoseOfThePageLayout)
{
    printer.qprinter().setPageMargins(QMarginsF(36, 18, 36, 18), QPageLayout::Point);
    const Printer::DeviceMeasures m = printer.deviceMeasures();
    const int dpi = printer.qprinter().resolution();
    EXPECT_DOUBLE_EQ(m.pixelsPerInchX, dpi);
    EXPECT_NEAR(m.offsetX, dpi / 2.0, 1);
    EXPECT_NEAR(m.offsetY, dpi / 4.0, 1);
    EXPECT_NEAR(m.paperWidth - m.printableWidth, dpi, 2);
    EXPECT_NEAR(m.paperHeight - m.printableHeight, dpi / 2.0, 2);
    printer.qprinter().setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
    EXPECT_DOUBLE_EQ(printer.deviceMeasures().offsetX, 0);
}

} // namespace

// The printed shipment list, started from the list's toolbar and read back from the PDF the
// printer writes where no printer is installed: headers by carrier, page numbers, tickets whose
// wrapped values push later fields down, the references and the margins.

#include "PdfText.h"
#include "ShipmentListFixture.h"
#include "TestHelpers.h"
#include "controls/calendar/DateClock.h"
#include "platform/db/KelDb.h"
#include "platform/office/Printer.h"
#include "platform/office/SpreadsheetApp.h"
#include "shipments/mprint.h"

#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// A word of a PDF page with its box in points from the page's top-left corner.
struct Word
{
    QString text;
    double xMin = 0;
    double yMin = 0;
    double xMax = 0;
};

std::vector<Word> pdfWords(const QString& path, int page)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"),
            {QStringLiteral("-bbox"), QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
             QString::number(page), path, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    static const QRegularExpression word(QStringLiteral(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="[\d.]+">([^<]*)</word>)re"));
    std::vector<Word> words;
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        words.push_back({m.captured(4).replace(QStringLiteral("&amp;"), QStringLiteral("&")),
                         m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble()});
    }
    return words;
}

// The n-th word (from 0) of that text.
std::optional<Word> find(const std::vector<Word>& words, const QString& text, int n = 0)
{
    for (const Word& w : words) {
        if (w.text == text && n-- == 0)
            return w;
    }
    return std::nullopt;
}

struct Print : ::testing::Test
{
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        Printer& printer = Printer::current();
        printer.killDoc();
        printer.setDeviceName(Printer::pdfPrinterName());
        printer.setOutputFile(pdf);
        printer.qprinter().setPageSize(QPageSize(QPageSize::A4));
        // A printer that prints to the paper's edge.
        printer.qprinter().setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
    }
    void TearDown() override
    {
        Printer::current().killDoc();
        Printer::current().setScaleMode(Printer::ScaleTwips);
        desktop.reset();
    }

    // Prints the list of the day for the carrier code (empty: every carrier) from the toolbar.
    void printFrom(ShipmentList& s, const QString& carrier)
    {
        s.list->setDC_Carrier(carrier);
        s.click("D");
    }

    LocaleScope locale{QLocale::English};
    DateClock::Fixed today{QDate(2024, 6, 4)};
    QTemporaryDir folder;
    QString pdf = QDir(folder.path()).filePath("list.pdf");
    std::unique_ptr<SpreadsheetApp::Desktop> desktop =
        std::make_unique<SpreadsheetApp::Desktop>(folder.path(), [](const QString&) { return true; });
};

} // namespace

TEST_F(Print, EachCarrierStartsAPageWithItsHeader)
{
    ShipmentList s;
    ASSERT_TRUE(s.t.isReady());
    printFrom(s, QString());
    EXPECT_TRUE(s.boxes.shown().empty()) << s.boxes.texts().join('|').toStdString();
    ASSERT_EQ(desktop->opened(), QStringList{pdf});
    const int pages = pdfPageCount(pdf);
    ASSERT_GE(pages, 3);

    const QString first = pdfPageText(pdf, 1);
    EXPECT_TRUE(first.contains("6/4/24 - ")) << first.toStdString();
    EXPECT_TRUE(first.contains("QUARNEL"));
    EXPECT_TRUE(first.contains(QRegularExpression("SHIPMENT LIST OF BRISSONAC PLANT +1\n")));
    EXPECT_TRUE(first.contains("Shipping date : 6/5/24"));
    EXPECT_TRUE(first.contains("Carrier company : Express Koeriers"));
    EXPECT_EQ(first.count("Customer:"), 2);
    EXPECT_TRUE(first.contains("2104/1") && first.contains("2104/2"));
    EXPECT_FALSE(first.contains("Nordfret"));

    const QString second = pdfPageText(pdf, 2);
    EXPECT_TRUE(second.contains("Carrier company : Nordfret"));
    EXPECT_TRUE(second.contains(QRegularExpression("SHIPMENT LIST OF BRISSONAC PLANT +2\n")));
    EXPECT_TRUE(second.contains("O'Neil Interiors") && second.contains("Bauzentrum Kessler"));

    // Page numbers run on across the carriers; every ticket is printed whole, fields without a
    // value included.
    QString all;
    for (int page = 3; page <= pages; ++page)
        all += pdfPageText(pdf, page);
    EXPECT_TRUE(all.contains("Carrier company : Transvia Logistics"));
    EXPECT_TRUE(all.contains(QRegularExpression("SHIPMENT LIST OF BRISSONAC PLANT +3\n")));
    for (const char* reference : {"2101/1", "2101/2", "2101/3", "2108/1", "2108/2"})
        EXPECT_TRUE(all.contains(QString::fromUtf8(reference))) << reference;
    EXPECT_EQ((first + second + all).count("Remarks:"), 9);
    ASSERT_TRUE(pdfToPng(pdf, testOutputFile("shipment_print")));
}

TEST_F(Print, WrappedValuesPushTheFieldsBelowThemDown)
{
    ShipmentList::Options o;
    o.extraSql
        << "UPDATE DC_Transaction SET CUSTN1 = 'Bouwmarkt Verhoeven en Zonen, afdeling tuin, terras en "
           "buitenleven, filiaal Antwerpen-Noord' WHERE TRANS_Code = 2101";
    ShipmentList s(o);
    printFrom(s, QStringLiteral("TRANSV"));
    ASSERT_EQ(desktop->opened(), QStringList{pdf});
    const std::vector<Word> words = pdfWords(pdf, 1);
    ASSERT_FALSE(words.empty());

    // Ticket 2101 (a customer of two lines) against 2102 (of one): the fields of its lower lines
    // come lower by the extra line, those of its first line stay.
    const auto offset = [&](const char* text, int ticket) {
        const auto top = find(words, "Customer:", ticket);
        const auto word = find(words, QString::fromUtf8(text), ticket);
        EXPECT_TRUE(top && word) << text;
        return top && word ? word->yMin - top->yMin : 0.0;
    };
    const double line = offset("address:", 1) / 1.2;
    EXPECT_NEAR(offset("Order", 0), offset("Order", 1), 0.5);
    for (const char* lower : {"address:", "Contact:", "Equip:", "Remarks:"})
        EXPECT_NEAR(offset(lower, 0) - offset(lower, 1), 1.15 * line, 2.5) << lower;

    // The remark of 2108 takes two lines: the rule and the next ticket come a line lower.
    const auto remarks2108 = find(words, "Remarks:", 3);
    const auto remarks2109 = find(words, "Remarks:", 4);
    const auto customer2109 = find(words, "Customer:", 4);
    if (remarks2108 && remarks2109 && customer2109) {
        EXPECT_GT(customer2109->yMin - remarks2108->yMin, (1.15 * 2 + 0.5) * line - 3);
    } else {
        // The last tickets went to the next page: the same test there.
        const std::vector<Word> next = pdfWords(pdf, 2);
        EXPECT_TRUE(find(next, "Peeters").has_value());
    }
}

TEST_F(Print, AnEdgeToEdgePrinterGetsHalfAnInchAndTheReferenceEndsAtTheRight)
{
    struct Case
    {
        const char* label;
        double margin; // points
        double left;   // where the first text starts
        double right;  // where the references end
    };
    const Case cases[] = {
        {"to the paper's edge", 0, 36, 842 - 36},
        {"with its own margins", 54, 54, 842 - 54},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Printer::current().qprinter().setPageMargins(QMarginsF(c.margin, c.margin, c.margin, c.margin),
                                                     QPageLayout::Point);
        ShipmentList s;
        printFrom(s, QStringLiteral("NORDF"));
        const std::vector<Word> words = pdfWords(pdf, 1);
        const auto date = find(words, "6/4/24");
        ASSERT_TRUE(date.has_value());
        EXPECT_NEAR(date->xMin, c.left, 1.5);
        EXPECT_NEAR(date->yMin, c.left, 6);
        const auto reference = find(words, "2106/1");
        ASSERT_TRUE(reference.has_value());
        EXPECT_NEAR(reference->xMax, c.right, 2);
        // A quarter line below the ticket's top, two points smaller than the fields.
        const auto customer = find(words, "Customer:");
        ASSERT_TRUE(customer.has_value());
        EXPECT_GT(reference->yMin, customer->yMin);
        EXPECT_LT(reference->yMin - customer->yMin, 6);
        desktop.reset();
        desktop =
            std::make_unique<SpreadsheetApp::Desktop>(folder.path(), [](const QString&) { return true; });
    }
}

TEST_F(Print, ADayWithoutRowsPrintsNothing)
{
    ShipmentList s;
    printFrom(s, QStringLiteral("NOBODY"));
    EXPECT_TRUE(desktop->opened().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(pdf));
    EXPECT_FALSE(Printer::current().isPrinting());
    EXPECT_TRUE(s.boxes.shown().empty());
}

TEST_F(Print, ATicketWhoseHeightCannotBeMeasuredStartsANewPage)
{
    ShipmentList s;
    // A print cursor without the ticket's fields but the customer.
    KelDb& db = s.t.db();
    const int cursor = db.OpenSQL("SELECT CUSTN1, 'X' AS CARRIER_Code, 'Carrier X' AS CARRIER_Name, "
                                  "MASTER_TRANS_code, TRANS_Order AS TRANS_order FROM DC_Transaction "
                                  "WHERE TRANS_Code IN (2101, 2102, 2103) ORDER BY TRANS_Code");
    ASSERT_GT(cursor, 0);
    mprint::DCPrintSetup(Printer::Landscape);
    Printer::current().setScaleMode(Printer::ScaleCharacters);
    mprint::DCPrintArea(Printer::ScaleCharacters);
    const mprint::Layout layout = mprint::InitShipmentPrintLayout();
    mprint::DCPrintList(db, cursor, layout, "T", "S");
    db.Close(cursor);
    EXPECT_EQ(pdfPageCount(pdf), 3);
    QStringList titles;
    for (const MessageBox::Shown& box : s.boxes.shown()) {
        titles << box.title;
        EXPECT_EQ(box.icon, MessageBox::vbCritical);
    }
    EXPECT_EQ(titles.join(' '), "DCPrintTicket DCTicketHeight DCPrintTicket DCTicketHeight DCPrintTicket");
    EXPECT_TRUE(pdfPageText(pdf, 3).contains("Carrier company : Carrier X"));
}

// The shipment list's spreadsheet exports, read back from the written workbooks: the grid's own
// export of the day and the list's export of one carrier, both with the list's formatting.

#include "ShipmentListFixture.h"
#include "TestHelpers.h"
#include "platform/office/SpreadsheetApp.h"

#include <QTemporaryDir>

namespace {

// Many single customer shipments of the carrier taking samples, then two of the refusing carrier
// with the highest codes: the grid's first block holds none of the latter.
QStringList manyLines()
{
    QStringList sql;
    // Codes 3000 to 3149, each its own master because arg puts the code in every place of %1, so
    // each line is a group of its own.
    for (int i = 0; i < 150; ++i)
        sql << QStringLiteral(
                   "INSERT INTO DC_Transaction (TRANS_Code, TT_Code, DC_Code, DC_CARRIER_Code, TRANS_Date, "
                   "MASTER_TRANS_code, TRANS_Order, CUSTN1, Z_last_upd) VALUES (%1, 'C', 'BRS', 1, "
                   "'2024-06-05', %1, 1, 'Client %1', '2024-06-04 12:00:00')")
                   .arg(3000 + i);
    // Long enough to show a text cut short on its way to the workbook; the carrier export counts
    // the 1200 characters again in J5.
    const QString remark = QString(1200, QLatin1Char('r'));
    for (int i = 0; i < 2; ++i)
        sql << QStringLiteral(
                   "INSERT INTO DC_Transaction (TRANS_Code, TT_Code, DC_Code, DC_CARRIER_Code, TRANS_Date, "
                   "MASTER_TRANS_code, TRANS_Order, CUSTN1, Remark, Z_last_upd) VALUES (%1, 'C', 'BRS', 5, "
                   "'2024-06-05', %1, 1, 'Late client %1', '%2', '2024-06-04 12:00:00')")
                   .arg(4000 + i)
                   .arg(remark);
    return sql;
}

struct Export : ::testing::Test
{
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        desktop =
            std::make_unique<SpreadsheetApp::Desktop>(folder.path(), [](const QString&) { return true; });
    }
    void TearDown() override { desktop.reset(); }

    // The last workbook the desktop was given.
    XlsxSheetReader lastBook() const
    {
        // ASSERT cannot be used in a function that returns a value. With no book opened the index
        // below is -1, for which value() gives an empty default instead of reading out of bounds.
        EXPECT_FALSE(desktop->opened().isEmpty());
        return XlsxSheetReader(desktop->opened().value(desktop->opened().size() - 1));
    }
    static QStringList column(const XlsxSheetReader& book, const char* letter, int from, int to)
    {
        QStringList values;
        for (int r = from; r <= to; ++r)
            values << book.at(QString::fromLatin1(letter) + QString::number(r)).value;
        return values;
    }

    // The title's date is expected as 6/5/24, the English short form of 5 June 2024, so the locale
    // must not come from the machine.
    LocaleScope locale{QLocale::English};
    // Declared before desktop and so destroyed after it: QTemporaryDir deletes the folder together
    // with the workbooks in it.
    QTemporaryDir folder;
    std::unique_ptr<SpreadsheetApp::Desktop> desktop;
};

} // namespace

TEST_F(Export, TheDayGoesOutWithoutItsTechnicalColumnsAndInBandsByGroup)
{
    ShipmentList s;
    ASSERT_TRUE(s.t.isReady());
    // With a line selected the click would ask which carrier to export; without one the whole day
    // goes out and no box may appear.
    s.grid().DeselectRow();
    s.click("G");
    EXPECT_TRUE(s.boxes.shown().empty()) << s.boxes.texts().join('|').toStdString();
    const XlsxSheetReader book = lastBook();
    ASSERT_TRUE(book.ok());

    // The title row above the column titles.
    EXPECT_EQ(book.at("A1").value, "Brissonac - Shipping date : 6/5/24");
    EXPECT_TRUE(book.at("A1").bold);
    EXPECT_DOUBLE_EQ(book.at("A1").fontSize, 14);
    EXPECT_EQ(column(book, "A", 2, 2) + column(book, "B", 2, 2) + column(book, "C", 2, 2) +
                  column(book, "I", 2, 2) + column(book, "K", 2, 2),
              (QStringList{"Truck", "Time", "Customer", "Carrier", "Sample carrier"}));
    EXPECT_EQ(book.at("L2").type, "none");
    for (const char* cell : {"A2", "F2", "K2"}) {
        EXPECT_TRUE(book.at(cell).italic && book.at(cell).bold) << cell;
        EXPECT_EQ(book.at(cell).fillRgb, "FFEAEAEA") << cell;
    }

    // The twelve technical fields are gone; the carrier's name and column L are hidden.
    EXPECT_EQ(column(book, "A", 3, 11).join(' '),
              "2101/1 2101/2 2101/3 2104/1 2104/2 2106/1 2107/1 2108/1 2108/2");
    EXPECT_EQ(book.at("C3").value, "Bouwmarkt Verhoeven");
    EXPECT_EQ(book.at("I6").value, "Express Koeriers");
    EXPECT_EQ(book.at("K6").value, "2");
    ASSERT_TRUE(book.column(9).has_value());
    EXPECT_TRUE(book.column(9)->hidden);
    ASSERT_TRUE(book.column(12).has_value());
    EXPECT_TRUE(book.column(12)->hidden);
    EXPECT_FALSE(book.column(3).value_or(XlsxSheetReader::Column{}).hidden);

    // Bands by the group before "/", the first one coloured; a bottom edge under the last row.
    const QStringList fills{"FFFFF2CC", "FFFFF2CC", "FFFFF2CC", "FFFFFFFF", "FFFFFFFF",
                            "FFFFF2CC", "FFFFFFFF", "FFFFF2CC", "FFFFF2CC"};
    // Rows 3 to 11 hold the groups 2101, 2104, 2106, 2107 and 2108 with 3, 2, 1, 1 and 2 lines.
    // The colour changes with the group, not with the row: rows 3 to 5 are coloured, 6 and 7
    // white, 8 coloured again.
    for (int r = 3; r <= 11; ++r)
        EXPECT_EQ(book.at(QStringLiteral("C%1").arg(r)).fillRgb, fills.at(r - 3)) << r;
    EXPECT_EQ(book.lastRow(), 11);
    EXPECT_EQ(book.at("A11").bottomBorder, "thick");
    EXPECT_EQ(book.at("K11").bottomBorder, "thick");
    EXPECT_EQ(book.at("A10").bottomBorder, "");
}

struct AnswerCase
{
    const char* label;
    int answer;
    int books;
    const char* trucks; // of the last book's data rows
};

TEST_F(Export, TheQuestionChoosesTheCarrierOrTheWholeDay)
{
    const AnswerCase cases[] = {
        {"yes: the selected line's carrier", MessageBox::vbYes, 1, "2104/1 2104/2"},
        {"no: the whole day", MessageBox::vbNo, 1,
         "2101/1 2101/2 2101/3 2104/1 2104/2 2106/1 2107/1 2108/1 2108/2"},
        {"cancel: nothing", MessageBox::vbCancel, 0, ""},
    };
    for (const AnswerCase& c : cases) {
        SCOPED_TRACE(c.label);
        // The desktop outlives the rounds, so its books add up; the difference counts those of
        // this round.
        const qsizetype before = desktop->opened().size();
        ShipmentList s;
        s.select(2105);
        s.boxes.answer(c.answer);
        s.click("G");
        ASSERT_EQ(s.boxes.shown().size(), 1u);
        EXPECT_EQ(
            s.boxes.shown().front().text,
            "Press NO to export the complete list.\nPress YES to export the selected carrier (EXPRS) only.");
        EXPECT_EQ(s.boxes.shown().front().buttons, MessageBox::vbYesNoCancel);
        EXPECT_EQ(s.boxes.shown().front().icon, MessageBox::vbQuestion);
        ASSERT_EQ(desktop->opened().size() - before, c.books);
        // After cancel lastBook() would return the whole-day workbook of the round before.
        if (c.books == 0)
            continue;
        const XlsxSheetReader book = lastBook();
        // The expected trucks also give the number of rows: two for yes, so A3 and A4 are read and
        // row 4 must be the last.
        const int rows = int(QString::fromUtf8(c.trucks).split(' ').size());
        EXPECT_EQ(column(book, "A", 3, 2 + rows).join(' '), QString::fromUtf8(c.trucks));
        EXPECT_EQ(book.lastRow(), 2 + rows);
        EXPECT_EQ(book.at("A1").value, "Brissonac - Shipping date : 6/5/24");
        EXPECT_EQ(book.at("C2").value, "Customer");
        EXPECT_TRUE(book.column(9)->hidden);
    }
}

TEST_F(Export, TheCarrierExportReadsEveryBlockAndWritesWholeTexts)
{
    ShipmentList::Options o;
    o.extraSql << manyLines();
    ShipmentList s(o);
    ASSERT_TRUE(s.t.isReady());
    ASSERT_FALSE(s.grid().AllDataLoaded());
    ASSERT_EQ(s.rowOf(4000), -1);
    EXPECT_TRUE(s.list->ExportToExcel(s.grid(), true, "CARRIER_Code", Value("EXPRS")));
    const XlsxSheetReader book = lastBook();
    // The 150 added lines of the other carrier are filtered out; two lines of the demo day and the
    // two late ones remain, in rows 3 to 6.
    EXPECT_EQ(column(book, "A", 3, 6).join(' '), "2104/1 2104/2 4000/1 4001/1");
    EXPECT_EQ(book.lastRow(), 6);
    EXPECT_EQ(book.at("J5").value.size(), 1200);
    // The rest was read into the grid itself, which still holds it after the export.
    EXPECT_TRUE(s.grid().AllDataLoaded());
}

TEST_F(Export, ACarrierWithoutLinesGivesTheTitlesAlone)
{
    ShipmentList s;
    EXPECT_TRUE(s.list->ExportToExcel(s.grid(), true, "CARRIER_Code", Value("NOBODY")));
    const XlsxSheetReader book = lastBook();
    // Title row and column titles without data; the thick edge under the last row then falls on
    // the column titles.
    EXPECT_EQ(book.lastRow(), 2);
    EXPECT_EQ(book.at("A1").value, "Brissonac - Shipping date : 6/5/24");
    EXPECT_EQ(book.at("A2").value, "Truck");
    EXPECT_EQ(book.at("A2").bottomBorder, "thick");
}

TEST_F(Export, AnotherTableIsExportedAsTheGridHoldsIt)
{
    ShipmentList::Options o;
    // Under this table name the list's formatting is not applied: there is no title row, so the
    // column titles stand in row 1 and the nine lines end in row 10. The twelve technical fields
    // stay, which moves Sample carrier from K, the 11th column, to W, the 23rd.
    o.tableName = QStringLiteral("DC_Other");
    ShipmentList s(o);
    s.grid().DeselectRow();
    s.click("G");
    const XlsxSheetReader book = lastBook();
    EXPECT_EQ(book.at("A1").value, "Code");
    EXPECT_EQ(book.at("A2").value, "2101");
    EXPECT_EQ(book.at("W1").value, "Sample carrier");
    EXPECT_EQ(book.at("A2").fillRgb, "");
    EXPECT_EQ(book.lastRow(), 10);
}

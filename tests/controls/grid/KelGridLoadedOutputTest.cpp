// The export and the print of a grid loaded from the database: a grid cut at its row limit
// exports every row of its requests, a grid still loading in blocks reads the rest first.
#include "CaseLabel.h"
#include "DataGridFixture.h"
#include "GridOutputFixture.h"
#include "PdfText.h"
#include "platform/office/PrintDialog.h"

#include <QDir>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>

namespace {

const QString kLimitMessage = QStringLiteral("#Limit of maximum row count in grid reached.");
const QString kReadAgainMessage =
    QStringLiteral("#The grid is not completelly loaded!. We will use export from database request.");

// The demo's shipments in a grid of their ID and customer, exported to a desktop of its own.
class LoadedGridOutput : public WithTestDesktop<DataGrid>
{
protected:
    void SetUp() override
    {
        WithTestDesktop<DataGrid>::SetUp();
        ASSERT_TRUE(grid->SetColumns(
            defs({idColumn(), colDef({"CUSTOMER", "2200", "0", "Customer_Name", "Customer", "STRING"})})));
    }

    // The IDs in column A and the customers in column B of the last export, from sheet row `first` on.
    void expectExported(const std::vector<int>& ids, int first = 1) const
    {
        const XlsxSheetReader sheet = lastExport();
        ASSERT_TRUE(sheet.ok());
        EXPECT_EQ(sheet.lastRow(), first + int(ids.size()) - 1);
        std::vector<int> exported;
        int wrongCustomers = 0;
        for (int r = first; r <= sheet.lastRow(); ++r) {
            const int id = sheet.at(QStringLiteral("A%1").arg(r)).value.toInt();
            exported.push_back(id);
            if (sheet.at(QStringLiteral("B%1").arg(r)).value != demoCustomer(id))
                ++wrongCustomers;
        }
        EXPECT_EQ(exported, ids);
        EXPECT_EQ(wrongCustomers, 0);
    }
};

// The user's filter keeps the customers whose name begins with "Verf": some 490 rows of two
// requests, far more than the grid may hold.
TEST_F(LoadedGridOutput, CutGridExportsEveryRowOfEveryRequestUnderTheFilters)
{
    grid->setFiltersEnabled(true);
    grid->setFilterValue("CUSTOMER", Value("Verf"));
    grid->setMaxRows(100);
    ASSERT_TRUE(grid->Load(Value(ValueList{shipments(1, 600), shipments(601, 1500)}), false, 50));
    fetchToTheEnd();
    ASSERT_EQ(grid->Rows(), 100);
    ASSERT_TRUE(grid->AllDataLoaded());
    EXPECT_EQ(boxes.texts(), QStringList{kLimitMessage});

    QSignalSpy after(grid.get(), &KelGrid::AfterExcelExport);
    EXPECT_TRUE(grid->ExportToExcel(true).toBool());
    EXPECT_EQ(boxes.texts(), (QStringList{kLimitMessage, kReadAgainMessage}));
    EXPECT_EQ(after.count(), 1);
    EXPECT_EQ(desktop->opened().size(), 1);
    EXPECT_EQ(lastExport().at("B1").value, "Customer");

    std::vector<int> expected;
    for (int id = 1; id <= 1500; ++id)
        if (demoCustomer(id).startsWith(QLatin1String("Verf")))
            expected.push_back(id);
    ASSERT_GT(expected.size(), 400u);
    expectExported(expected, 2);
    // The grid keeps what it showed.
    EXPECT_EQ(grid->Rows(), 100);
    EXPECT_EQ(grid->HourglassDepth(), 0);
}

struct CutCase
{
    const char* label;
    std::vector<std::pair<int, int>> requests;
    int blockRows;
    int maxRows;
};

class CutBlock : public LoadedGridOutput, public ::testing::WithParamInterface<CutCase>
{
};

// However the limit falls on the blocks, the rows the grid could not take are in the sheet.
TEST_P(CutBlock, ExportsEveryRowLeftOver)
{
    const CutCase& c = GetParam();
    ValueList requests;
    std::vector<int> expected;
    for (const auto& [from, to] : c.requests) {
        requests.push_back(Value(shipments(from, to)));
        for (int id = from; id <= to; ++id)
            expected.push_back(id);
    }
    grid->setMaxRows(c.maxRows);
    ASSERT_TRUE(grid->Load(Value(requests), false, c.blockRows));
    fetchToTheEnd();
    ASSERT_EQ(grid->Rows(), c.maxRows);
    ASSERT_EQ(boxes.texts(), QStringList{kLimitMessage});

    EXPECT_TRUE(grid->ExportToExcel(false).toBool());
    EXPECT_EQ(boxes.texts(), (QStringList{kLimitMessage, kReadAgainMessage}));
    expectExported(expected);
}

INSTANTIATE_TEST_SUITE_P(Limits, CutBlock,
                         ::testing::Values(
                             // A full block cut one row short: the request has blocks left to read.
                             CutCase{"one_row_left_in_a_full_block", {{1, 100}}, 50, 99},
                             // The request's last, shorter block cut one row short.
                             CutCase{"one_row_left_in_the_last_block", {{1, 99}}, 50, 98},
                             // The last block is a single row that no longer fits.
                             CutCase{"last_block_of_a_single_row", {{1, 101}}, 50, 100},
                             // The cut falls in the first request; the second is never read by the grid.
                             CutCase{"cut_in_the_first_of_two_requests", {{1, 60}, {61, 90}}, 50, 55}),
                         CaseLabel());

struct LoadingCase
{
    const char* label;
    int maxRows;
    // The rows the grid holds once it has read the rest.
    int gridRows;
};

// A grid that has shown the first of its 450 rows and still has the rest to read.
class StillLoading : public LoadedGridOutput, public ::testing::WithParamInterface<LoadingCase>
{
protected:
    void SetUp() override
    {
        LoadedGridOutput::SetUp();
        grid->setMaxRows(GetParam().maxRows);
        ASSERT_TRUE(grid->Load(Value(ValueList{shipments(1, 200), shipments(201, 450)}), false, 50));
        ASSERT_EQ(grid->Rows(), 50);
        ASSERT_FALSE(grid->AllDataLoaded());
    }

    bool limitMet() const { return GetParam().gridRows < 450; }
};

// The export reads what the grid has left first; when that meets the row limit, the grid says so
// and the sheet still holds every row.
TEST_P(StillLoading, ExportReadsTheRemainingRowsFirst)
{
    EXPECT_TRUE(grid->ExportToExcel(false).toBool());
    const QStringList messages = limitMet() ? QStringList{kLimitMessage, kReadAgainMessage} : QStringList{};
    EXPECT_EQ(boxes.texts(), messages);
    expectExported(range(1, 450));
    EXPECT_TRUE(grid->AllDataLoaded());
    EXPECT_EQ(grid->Rows(), GetParam().gridRows);
}

// The print, too, reads the rest first, up to the row limit.
TEST_P(StillLoading, PrintReadsTheRemainingRowsFirst)
{
    const QString pdf = QDir(folder.path()).filePath("loading.pdf");
    PrintDialog::Script dialogs({PrintDialog::Answer{true, false, pdf}});
    grid->PrintGrid();
    ASSERT_EQ(dialogs.shown().size(), 1u);
    const QStringList messages = limitMet() ? QStringList{kLimitMessage} : QStringList{};
    EXPECT_EQ(boxes.texts(), messages);
    EXPECT_EQ(grid->Rows(), GetParam().gridRows);

    // One printed line per row, its ID and customer; the PDF's text keeps no blanks between the
    // glyphs, so lines are compared without them.
    const auto squeezed = [](QString text) { return text.remove(QRegularExpression(QStringLiteral("\\s"))); };
    QSet<QString> lines;
    for (int page = 1; page <= pdfPageCount(pdf); ++page)
        for (const QString& line : pdfPageText(pdf, page).split(u'\n'))
            lines.insert(squeezed(line));
    const auto printed = [&](int id) {
        return lines.contains(QString::number(id) + squeezed(demoCustomer(id)));
    };
    int missing = 0;
    for (int id = 1; id <= GetParam().gridRows; ++id)
        missing += printed(id) ? 0 : 1;
    EXPECT_EQ(missing, 0);
    EXPECT_FALSE(printed(GetParam().gridRows + 1));
    EXPECT_EQ(grid->HourglassDepth(), 0);
}

INSTANTIATE_TEST_SUITE_P(Rows, StillLoading,
                         ::testing::Values(LoadingCase{"everything_fits", 10000, 450},
                                           LoadingCase{"limit_met_while_reading_the_rest", 300, 300}),
                         CaseLabel());

// When the rest cannot be read, the user gets no workbook that looks complete.
TEST_F(LoadedGridOutput, RemainingRowsThatCannotBeReadFailTheExport)
{
    ASSERT_TRUE(grid->Load(
        Value(ValueList{shipments(1, 200), QStringLiteral("SELECT Shipment_ID FROM GridDemo_NoSuchTable")}),
        false, 50));
    ASSERT_EQ(grid->Rows(), 50);
    QSignalSpy after(grid.get(), &KelGrid::AfterExcelExport);
    EXPECT_FALSE(grid->ExportToExcel(false).toBool());
    EXPECT_TRUE(desktop->opened().isEmpty());
    EXPECT_EQ(after.count(), 0);
    EXPECT_EQ(grid->HourglassDepth(), 0);
}

// Nor a print that looks complete: the print error box says why and nothing is printed.
TEST_F(LoadedGridOutput, RemainingRowsThatCannotBeReadFailThePrint)
{
    ASSERT_TRUE(grid->Load(
        Value(ValueList{shipments(1, 200), QStringLiteral("SELECT Shipment_ID FROM GridDemo_NoSuchTable")}),
        false, 50));
    const QString pdf = QDir(folder.path()).filePath("refused.pdf");
    PrintDialog::Script dialogs({PrintDialog::Answer{true, false, pdf}});
    grid->PrintGrid();
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_FALSE(QFileInfo::exists(pdf));
    ASSERT_EQ(boxes.texts().size(), 1);
    EXPECT_TRUE(boxes.texts().front().startsWith(QStringLiteral("#Print error: PrintGrid : Not every row")));
    EXPECT_EQ(grid->HourglassDepth(), 0);
}

} // namespace

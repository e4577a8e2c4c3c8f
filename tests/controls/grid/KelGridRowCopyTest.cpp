// A loaded row whose columns only take texts is formatted into one buffer and written whole; a row
// with a column that does more goes column by column through SetData. Both must fill every cell,
// the hidden sort copies included, alike. Each case loads the demo shipments into two grids with
// the same columns, the second with a column of a custom format added last, which sends every row
// of it column by column, and compares all the cells the two have in common.
#include "DataGridFixture.h"

#include "controls/grid/KelGrid.h"
#include "platform/flexgrid/FlexGrid.h"

#include <QLocale>
#include <memory>

namespace {

struct RowCopyCase
{
    const char* label;
    const char* locale;
    // The columns, made when the test runs (the definitions' separator is a static of its own).
    std::vector<QString> (*columns)();
};

// Numbers and dates in the shapes the formatters take apart: whole and negative numbers, more
// places than a fast path writes, grouping, patterns of digit places, flags, null dates and null
// formatted numbers (which such a column refuses, so that row too goes column by column).
const char* const Request =
    "SELECT Shipment_ID, Country_Code, Carrier, Customer_Name, "
    "CASE WHEN Shipment_ID % 7 = 0 THEN NULL ELSE Ship_Date END AS Ship_Date, Parcels, Weight, "
    "Weight * -1234.5 AS Big, Weight / 3 AS Third, Parcels % 2 AS Flag, "
    "CASE WHEN Shipment_ID % 11 = 0 THEN NULL ELSE Weight END AS Maybe "
    "FROM GridDemo_Shipment ORDER BY Shipment_ID";

QString col(const char* name, const char* field, const char* type, const char* format = "")
{
    return colDef({name, "900", "0", field, name, type, format});
}

class KelGridRowCopy : public DataGrid, public ::testing::WithParamInterface<RowCopyCase>
{
};

TEST_P(KelGridRowCopy, RowsWrittenWholeHoldWhatColumnByColumnWrites)
{
    const RowCopyCase& c = GetParam();
    QLocale::setDefault(QLocale(QString::fromLatin1(c.locale)));
    ValueList columns;
    for (const QString& definition : c.columns())
        columns.push_back(Value(definition));

    auto columnByColumn = std::make_unique<KelGrid>();
    columnByColumn->resize(640, 400);
    columnByColumn->Load_Q_Com();
    columnByColumn->setKelDb(&database.db());
    ValueList withCustom = columns;
    withCustom.push_back(Value(col("CUSTOM", "Shipment_ID", "STRING", "CUSTOM")));
    ASSERT_TRUE(columnByColumn->SetColumns(Value(withCustom)));
    columnByColumn->setMaxRows(5000);
    ASSERT_TRUE(columnByColumn->Load(QString::fromLatin1(Request), true));

    ASSERT_TRUE(grid->SetColumns(Value(columns)));
    grid->setMaxRows(5000);
    int rowsLoaded = 0;
    QObject::connect(grid.get(), &KelGrid::RowLoaded, grid.get(), [&](int) { ++rowsLoaded; });
    ASSERT_TRUE(grid->Load(QString::fromLatin1(Request), true));

    ASSERT_EQ(grid->Rows(), 3000);
    ASSERT_EQ(columnByColumn->Rows(), 3000);
    EXPECT_EQ(rowsLoaded, 3000);
    const FlexGrid* whole = grid->Grid;
    const FlexGrid* single = columnByColumn->Grid;
    ASSERT_EQ(single->cols(), whole->cols() + 2) << "the custom column and its sort copy come last";
    int differences = 0;
    for (int r = 1; r < whole->rows(); ++r) {
        for (int col = 0; col < whole->cols(); ++col) {
            if (whole->textMatrix(r, col) == single->textMatrix(r, col))
                continue;
            if (++differences <= 5)
                ADD_FAILURE() << "row " << r << ", column " << col << ": "
                              << whole->textMatrix(r, col).toStdString() << " against "
                              << single->textMatrix(r, col).toStdString();
        }
    }
    EXPECT_EQ(differences, 0);
}

std::vector<QString> shown()
{
    return {col("ID", "Shipment_ID", "INT"),
            col("COUNTRY", "Country_Code", "STRING"),
            col("CUSTOMER", "Customer_Name", "STRING"),
            col("SHIPPED", "Ship_Date", "DATE"),
            col("PARCELS", "Parcels", "INT"),
            col("WEIGHT", "Weight", "FLOAT", "###0.00"),
            col("BIG", "Big", "FLOAT"),
            col("THIRD", "Third", "DOUBLE"),
            col("FLAG", "Flag", "BOOL"),
            col("NOFIELD", "", "STRING")};
}

std::vector<QString> patterns()
{
    return {col("GROUPED", "Big", "FLOAT", "#,##0.00"),    col("ONE", "Third", "FLOAT", "0.0"),
            col("WHOLE", "Weight", "FLOAT", "###0"),       col("LEADING", "Parcels", "INT", "0000"),
            col("SHORT", "Third", "FLOAT", "#.##"),        col("MAYBE", "Maybe", "FLOAT", "#,##0.00"),
            col("DAY", "Ship_Date", "DATE", "dd/mm/yyyy"), col("FLAGGED", "Flag", "BOOL", "Yes/No"),
            col("NAME", "Carrier", "STRING", ">")};
}

INSTANTIATE_TEST_SUITE_P(DemoShipments, KelGridRowCopy,
                         ::testing::Values(RowCopyCase{"shown_c", "C", shown},
                                           RowCopyCase{"shown_decimal_comma", "de_DE", shown},
                                           RowCopyCase{"patterns_c", "C", patterns},
                                           RowCopyCase{"patterns_decimal_comma", "de_DE", patterns},
                                           RowCopyCase{"patterns_french", "fr_FR", patterns}),
                         [](const ::testing::TestParamInfo<RowCopyCase>& info) {
                             return std::string(info.param.label);
                         });

} // namespace

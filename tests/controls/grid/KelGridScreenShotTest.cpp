/*
 * Fills the shipment grid once per language with texts read by query and saves it as
 * kelgrid_E.png, kelgrid_D.png or kelgrid_F.png, failing if the save names anything as cut. The
 * columns are set first, since the titles are laid over existing columns, and the picture is taken
 * last, after pending events have run.
 */
#include "DataGridFixture.h"
#include "ScreenShot.h"

namespace {

class GridScreenShot : public DataGrid, public ::testing::WithParamInterface<const char*>
{
protected:
    static QString text(const char* screen, const char* field, const char* language)
    {
        // The query wants the language before the field, unlike the parameters here: 'KelGrid',
        // 'Messages' and 'D' become EXEC Screen_Csts_Field 'KelGrid', 'D', 'Messages'.
        return QStringLiteral("EXEC Screen_Csts_Field '%1', '%2', '%3'")
            .arg(QLatin1String(screen), QLatin1String(language), QLatin1String(field));
    }
};

// For review in each language: the demo's shipment list with the title and column titles its
// screen texts give, loaded from the database; the title is shown whole.
TEST_P(GridScreenShot, ShipmentsWithTheirTranslatedTitles)
{
    const char* language = GetParam();
    Value columns = shipmentColumns();
    columns.append(Value(colDef({"LINES", "600", "0", "Line_Count", "Lines", "INT"})));
    ASSERT_TRUE(grid->SetColumns(columns));
    ASSERT_TRUE(grid->LoadConstants(0, text("GridDemo", "grd_shipments", language), 1));
    ASSERT_TRUE(grid->LoadConstants(0, text("KelGrid", "Messages", language), 2));
    const Value title = grid->GetFirstValue(text("GridDemo", "grd_shipments_Title", language));
    // A first argument of 1 passes the text itself, where 0 passes a query to run.
    ASSERT_TRUE(
        grid->LoadConstants(1, title.toString() + ColumnDefinition::Separator + QStringLiteral("LEFT"), 0));
    grid->setAllowExcelExport(true);
    grid->setAllowPrint(true);
    grid->resize(760, 300);
    ASSERT_TRUE(grid->Load(shipments(1, 12), true));
    grid->setRow(2);
    QApplication::processEvents();
    const QStringList cut =
        saveScreenShot(grid.get(), QStringLiteral("kelgrid_%1.png").arg(QLatin1String(language)));
    EXPECT_TRUE(cut.isEmpty()) << cut.join(QStringLiteral(", ")).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Languages, GridScreenShot, ::testing::Values("E", "D", "F"),
                         [](const auto& info) { return std::string(info.param); });

} // namespace

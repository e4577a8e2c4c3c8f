/*
 * Checks the control around the rows: default property values, loading and unloading, nested
 * freezes, connections, messages, and the layout of title, icons and counter. Most tests use the
 * fixture's loaded grid; the life cycle test makes its own so that it can look at the time before
 * loading. The connection tests follow who owns the database object, because a grid may borrow the
 * host's or open one of its own, and unloading must never close a borrowed one. The last test
 * draws a filled grid and saves the picture.
 */
#include "CaseLabel.h"
#include "GridFixture.h"

#include "platform/db/KelDb.h"
#include "platform/ui/ControlType.h"
#include "platform/ui/MousePointer.h"

#include "TestDatabase.h"
#include "TestOutput.h"

#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>

namespace {

TEST_F(GridFixture, FreshControlShowsAnEmptyHeaderRow)
{
    // The dots say that more rows may follow; an unbound grid shows "0/0" without them.
    EXPECT_EQ(grid->lbl_Curs->text(), QStringLiteral("0/0.."));
    EXPECT_FALSE(grid->pct_Icon[0]->isVisible());
    EXPECT_FALSE(grid->pct_Icon[1]->isVisible());
    EXPECT_FALSE(grid->reload_grid->isVisible());
    EXPECT_FALSE(grid->frm_Like->isVisible());
    // The header of an empty grid is an ordinary surface row. It becomes a fixed row when the
    // first data row arrives.
    EXPECT_EQ(grid->Grid->rows(), 1);
    EXPECT_EQ(grid->Grid->fixedRows(), 0);
    EXPECT_EQ(grid->Grid->backColor(), grid->Grid->backColorFixed());
    // This is 0xC0C0C0, a light grey. The body has the same colour as the header while there is
    // nothing to show.
    EXPECT_EQ(grid->Grid->backColorFixed(), 12632256);
    EXPECT_EQ(grid->Grid->selectionMode(), 1);
    EXPECT_EQ(grid->Grid->highLight(), 0);
}

TEST_F(GridFixture, PropertiesAfterLoad)
{
    EXPECT_TRUE(grid->MultiSelect());
    EXPECT_FALSE(grid->FreeSelect());
    EXPECT_FALSE(grid->UnBound());
    EXPECT_TRUE(grid->AllowSort());
    EXPECT_TRUE(grid->AllowMultiSort());
    EXPECT_FALSE(grid->AutoColumns());
    EXPECT_FALSE(grid->AllowExcelExport());
    EXPECT_FALSE(grid->AllowPrint());
    EXPECT_EQ(grid->AutoColumnWidth(), 1000);
    // Later tests rely on this default and on the column width of 1000 above: a refused value must
    // leave them as they are.
    EXPECT_EQ(grid->MaxRows(), 10000);
    EXPECT_EQ(grid->PrintMode(), 1);
    EXPECT_EQ(grid->PrintFont().family(), QStringLiteral("Arial"));
    EXPECT_EQ(grid->PrintFont().pointSizeF(), 9.0);
    EXPECT_EQ(grid->FixedCols().toInt(), 0);
    EXPECT_EQ(grid->LocalID(), 0);
    EXPECT_EQ(grid->Codepage(), 0);
    EXPECT_TRUE(grid->TagVariant().isEmpty());
    EXPECT_EQ(grid->Title(), QString());
}

// The column list lives from Load_Q_Com to Unload_Q_Com; outside that time no column can be made.
TEST(KelGridLifeCycle, ColumnsExistOnlyBetweenLoadAndUnload)
{
    const Value columns =
        defs({colDef({"A", "900", "1", "", "A"}), colDef({"D", "900", "0", "", "D", "DATE"})});
    // A grid of its own, since the fixture's is already loaded when a test starts.
    KelGrid grid;
    EXPECT_FALSE(grid.SetColumns(columns)) << "before Load_Q_Com";
    EXPECT_EQ(grid.Cols(), 0);
    EXPECT_EQ(grid.Grid->cols(), 0);

    grid.Load_Q_Com();
    ASSERT_TRUE(grid.SetColumns(columns));
    EXPECT_EQ(grid.Cols(), 2);

    grid.Unload_Q_Com();
    EXPECT_FALSE(grid.SetColumns(columns)) << "after Unload_Q_Com";
    EXPECT_EQ(grid.Cols(), 0);
    EXPECT_EQ(grid.Grid->cols(), 0);
    // Unloading drops the keys together with the columns, so no old key can point at a column that
    // is gone.
    EXPECT_EQ(grid.KeyCount(), 0);

    grid.Load_Q_Com();
    EXPECT_TRUE(grid.SetColumns(columns)) << "a grid loaded again";
}

TEST_F(GridFixture, HostValuesOutsideTheirRangeAreIgnored)
{
    grid->setMaxRows(-5);
    EXPECT_EQ(grid->MaxRows(), 10000);
    // 0 is a valid row limit, unlike a negative one. The block size below must be at least 2, and
    // an automatic column width of 0 is refused.
    grid->setMaxRows(0);
    EXPECT_EQ(grid->MaxRows(), 0);
    const int block = grid->BlockRowCount();
    grid->setBlockRowCount(1);
    EXPECT_EQ(grid->BlockRowCount(), block);
    grid->setBlockRowCount(2);
    EXPECT_EQ(grid->BlockRowCount(), 2);
    // A block size set by the host stays when the grid is resized; without one it follows the
    // height, as the next test shows.
    grid->resize(700, 500);
    EXPECT_EQ(grid->BlockRowCount(), 2);
    grid->setAutoColumnWidth(0);
    EXPECT_EQ(grid->AutoColumnWidth(), 1000);
}

TEST_F(GridFixture, BlockSizeFollowsTheSurfaceHeight)
{
    const int header = grid->Grid->rowHeight(0);
    // The header height is in twips and the surface height in pixels. With a header of 240 twips
    // and a surface of 400 pixels, 240 / 14.95 is about 16.05 pixels and 400 / 16.05 gives 24
    // whole rows. Taking off the header leaves 23 visible rows and a block of 69.
    const int expected = int(grid->Grid->height() / (header / 14.95)) - 1;
    EXPECT_EQ(grid->VisibleRows(), expected);
    EXPECT_EQ(grid->BlockRowCount(), 3 * expected);
    // A grid about one row high assumes a hundred visible rows.
    grid->resize(200, 10 + grid->lbl_Title->height() + header / 15);
    EXPECT_EQ(grid->BlockRowCount(), 300);
}

TEST_F(GridFixture, MaxRowsFollowsTheSurfaceColumns)
{
    QList<QString> columns;
    for (int i = 0; i < 12; ++i)
        columns << colDef({"C", "500", "0", "", "C", "STRING"});
    ValueList list;
    for (const QString& c : columns)
        list.push_back(Value(c));
    // Twelve columns of the same name are accepted. Setting them replaces the default limit of
    // 10000 with one that depends on the number of columns.
    ASSERT_TRUE(grid->SetColumns(Value(list)));
    EXPECT_EQ(grid->MaxRows(), 29166);
}

struct NestCase
{
    const char* label;
    std::vector<bool> steps; // false freezes, true ends a freeze
    bool painting;
    int depth;
};

class RedrawNesting : public GridFixture, public ::testing::WithParamInterface<NestCase>
{
};

TEST_P(RedrawNesting, OnlyTheOutermostEndPaints)
{
    // The steps run in order on a fresh grid, which starts out painting and with no open freeze.
    for (bool step : GetParam().steps)
        grid->NestRedraw(step);
    EXPECT_EQ(grid->Redraw(), GetParam().painting) << GetParam().label;
    EXPECT_EQ(grid->RedrawFreezes(), GetParam().depth) << GetParam().label;
}

// The depth does not go below zero. In the third case it runs 1, 0, 0; in the fourth the early end
// is ignored, so the freeze after it still counts and leaves a depth of 1.
INSTANTIATE_TEST_SUITE_P(Steps, RedrawNesting,
                         ::testing::Values(NestCase{"two freezes, one end", {false, false, true}, false, 1},
                                           NestCase{
                                               "two freezes, two ends", {false, false, true, true}, true, 0},
                                           NestCase{"an extra end", {false, true, true}, true, 0},
                                           NestCase{"an end first", {true, false}, false, 1}),
                         CaseLabel());

TEST_F(GridFixture, InternalUpdateNests)
{
    // True opens a level here and false closes it, the reverse of NestRedraw() and
    // NestHourglass(), where false opens and true closes.
    grid->NestInternalUpdate(true);
    grid->NestInternalUpdate(true);
    grid->NestInternalUpdate(false);
    EXPECT_TRUE(grid->InternalUpdate());
    grid->NestInternalUpdate(false);
    EXPECT_FALSE(grid->InternalUpdate());
    // One end too many is ignored; a negative depth would swallow the next update.
    grid->NestInternalUpdate(false);
    EXPECT_FALSE(grid->InternalUpdate());
    EXPECT_EQ(grid->UpdateDepth(), 0);
}

TEST_F(GridFixture, HourglassNestsAndRestores)
{
    MousePointer::set(MousePointer::Default);
    grid->NestHourglass(false);
    grid->NestHourglass(false);
    EXPECT_EQ(MousePointer::current(), MousePointer::Hourglass);
    grid->NestHourglass(true);
    EXPECT_EQ(MousePointer::current(), MousePointer::Hourglass);
    grid->NestHourglass(true);
    EXPECT_EQ(MousePointer::current(), MousePointer::Default);
    // The pointer is set from outside, without a matching nested call. Ending at depth zero still
    // brings back the default, so a stray hourglass does not stay on the screen.
    MousePointer::set(MousePointer::Hourglass);
    grid->NestHourglass(true);
    EXPECT_EQ(MousePointer::current(), MousePointer::Default);
}

// The "before" parts, if given, are set first, to show which of them survive when "text" is
// applied.
struct ConnectCase
{
    const char* label;
    QStringList before;
    QString text;
    QStringList after;
};

class ConnectStrings : public GridFixture, public ::testing::WithParamInterface<ConnectCase>
{
};

// Puts the parts together with the separator that the grid splits on, so the cases do not depend
// on which character that is.
QString joined(std::initializer_list<const char*> parts)
{
    QStringList list;
    for (const char* p : parts)
        list << QString::fromUtf8(p);
    return list.join(ColumnDefinition::Separator);
}

TEST_P(ConnectStrings, SplitIntoFiveParts)
{
    const ConnectCase& c = GetParam();
    // Skipped when empty, because an empty connect string is itself an input that changes the
    // parts.
    if (!c.before.isEmpty())
        grid->setConnectString(c.before.join(ColumnDefinition::Separator));
    grid->setConnectString(c.text);
    EXPECT_EQ(grid->ConnectionParts(), c.after) << c.label;
}

// A missing fifth part becomes "KelGrid" if there was none before, and otherwise keeps its old
// value. Two parts replace the first two and leave the rest, while an empty text clears the first
// four. A sixth part is not split off but stays in the fifth, separator included.
INSTANTIATE_TEST_SUITE_P(Texts, ConnectStrings,
                         ::testing::Values(ConnectCase{"five parts",
                                                       {},
                                                       joined({"srv", "db", "usr", "pw", "app"}),
                                                       {"srv", "db", "usr", "pw", "app"}},
                                           ConnectCase{"four parts name the application",
                                                       {},
                                                       joined({"srv", "db", "usr", "pw"}),
                                                       {"srv", "db", "usr", "pw", "KelGrid"}},
                                           ConnectCase{"two parts keep the rest",
                                                       {"s0", "d0", "u0", "p0", "a0"},
                                                       joined({"srv", "db"}),
                                                       {"srv", "db", "u0", "p0", "a0"}},
                                           ConnectCase{"empty text keeps the application",
                                                       {"s0", "d0", "u0", "p0", "a0"},
                                                       QString(),
                                                       {"", "", "", "", "a0"}},
                                           ConnectCase{"the fifth part takes the rest",
                                                       {},
                                                       joined({"s", "d", "u", "p", "a", "b"}),
                                                       {"s", "d", "u", "p", joined({"a", "b"})}}),
                         CaseLabel());

TEST_F(GridFixture, DisconnectedSharedObjectWithoutConnectStringIsNotGivenUp)
{
    KelDb shared;
    grid->setKelDb(&shared);
    EXPECT_FALSE(grid->IsConnected());
    // With no connect string there is nothing to open, so the attempt fails and the grid does not
    // count as having its own connection. That keeps setKelDb() working afterwards.
    EXPECT_FALSE(grid->OpenOwnConnection());
    EXPECT_FALSE(grid->OwnConnection());
    // The host may still hand over its object once it is connected.
    KelDb other;
    grid->setKelDb(&other);
    EXPECT_EQ(grid->KelDb(), &other);
    grid->Unload_Q_Com();
    EXPECT_EQ(grid->KelDb(), nullptr);
}

TEST_F(GridFixture, OwnConnectionLatchesAndLeavesTheHostsObjectAlone)
{
    KelDb shared;
    grid->setKelDb(&shared);
    grid->setConnectString(joined({"/nonexistent/folder", "nodb", "nobody", "pw", "app"}));
    // The folder does not exist, so opening fails, yet from here on the grid counts as having its
    // own connection. It has let go of the shared object and ignores the one offered later.
    EXPECT_FALSE(grid->OpenOwnConnection());
    EXPECT_TRUE(grid->OwnConnection());
    EXPECT_NE(grid->KelDb(), &shared);
    KelDb later;
    grid->setKelDb(&later);
    EXPECT_NE(grid->KelDb(), &later);
    // Unloading happens while the two local objects still exist; the grid belongs to the fixture
    // and outlives them.
    grid->Unload_Q_Com();
}

TEST_F(GridFixture, ReleasingTheGridNeverCutsTheSharedConnection)
{
    TestDatabase database;
    ASSERT_TRUE(database.isReady());
    KelDb shared;
    grid->setKelDb(&shared);
    // The shared object is down when the grid first needs data; the host reconnects it later.
    grid->Execute();
    ASSERT_TRUE(database.connect(shared));
    grid->setKelDb(&shared);
    EXPECT_TRUE(grid->IsConnected());
    grid->Unload_Q_Com();
    // Unloading releases the pointer but leaves the host's connection open, since other screens
    // may be using it.
    EXPECT_TRUE(shared.IsConnected());
}

TEST_F(GridFixture, OwnConnectionFromAConnectStringIsTheGridsOwnObject)
{
    TestDatabase database;
    ASSERT_TRUE(database.isReady());
    KelDb shared;
    grid->setKelDb(&shared);
    // The five parts are server, database, user, password and application name, in the order the
    // grid splits them.
    grid->setConnectString(
        QStringList{database.server(), database.database(), database.user(), database.password(), "grid"}
            .join(ColumnDefinition::Separator));
    EXPECT_TRUE(grid->OpenOwnConnection());
    EXPECT_TRUE(grid->IsConnected());
    EXPECT_NE(grid->KelDb(), &shared);
    // The shared object is connected after the grid has turned away from it, so the last checks
    // show that closing the grid's own connection touches neither this one nor the database's.
    ASSERT_TRUE(database.connect(shared));
    grid->Unload_Q_Com();
    EXPECT_TRUE(shared.IsConnected());
    EXPECT_TRUE(database.db().IsConnected());
}

TEST_F(GridFixture, FailedConnectionShowsTheOpenMessage)
{
    // No database object and no connect string were given, so the first need for data ends in
    // exactly one message.
    grid->Execute();
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown().at(0).text, QStringLiteral("#Open connection failed."));
}

TEST_F(GridFixture, HeaderStripFollowsTheIcons)
{
    grid->setAllowPrint(true);
    const int iconWidth = grid->pct_Icon[0]->width();
    EXPECT_TRUE(grid->pct_Icon[1]->isVisible());
    EXPECT_FALSE(grid->pct_Icon[0]->isVisible());
    // The print icon keeps the second place even while the export icon is hidden. The title moves:
    // it follows the print icon here, and the export icon further down.
    EXPECT_EQ(grid->pct_Icon[1]->x(), grid->Grid->x() + iconWidth + 5);
    EXPECT_EQ(grid->lbl_Title->x(), grid->pct_Icon[1]->x() + iconWidth + 5);
    grid->setAllowPrint(false);
    grid->setAllowExcelExport(true);
    EXPECT_EQ(grid->lbl_Title->x(), grid->Grid->x() + iconWidth + 5);
    EXPECT_EQ(grid->lbl_Curs->x() + grid->lbl_Curs->width(), grid->Grid->width());
    // The surface keeps a margin of 5 pixels on each side, which makes it 10 narrower than the
    // control.
    EXPECT_EQ(grid->Grid->x(), 5);
    EXPECT_EQ(grid->Grid->y(), 5 + grid->lbl_Title->height());
    EXPECT_EQ(grid->Grid->width(), grid->width() - 10);
}

TEST_F(GridFixture, FilterStripLowersTheSurface)
{
    const QRect plain = grid->Grid->geometry();
    grid->setFiltersEnabled(true);
    // The strip is made of the frame with the options and the row of boxes below it. A first box
    // exists even though no columns were set.
    const int strip = grid->frm_Like->height() + grid->txt_filter.at(0)->height();
    EXPECT_TRUE(grid->frm_Like->isVisible());
    EXPECT_EQ(grid->Grid->y(), plain.y() + strip);
    EXPECT_EQ(grid->Grid->height(), plain.height() - strip);
    grid->setFiltersEnabled(false);
    // The whole rectangle must return, so that turning filters on and off repeatedly does not make
    // the surface creep.
    EXPECT_EQ(grid->Grid->geometry(), plain);
}

TEST_F(GridFixture, GridMessageFallsBackToTheBuiltInText)
{
    grid->setMessageTexts({"zero", "", "two"});
    // Entry 5 lies beyond the three texts and entry 1 is empty, so both fall back to the built-in
    // text. Entry 2 has a text of its own and uses it.
    grid->ShowGridMessage(5, "#five", 0);
    grid->ShowGridMessage(1, "#one", 0);
    grid->ShowGridMessage(2, "#two", 0);
    EXPECT_EQ(boxes.texts(), (QStringList{"#five", "#one", "two"}));
    boxes.answer(MessageBox::vbNo);
    // The return value is the button the user pressed, here the prepared answer.
    EXPECT_EQ(grid->ShowGridMessage(0, "#q", MessageBox::vbYesNo), MessageBox::vbNo);
}

TEST_F(GridFixture, ResetGridKeepsPropertiesAndClearsTheRest)
{
    ASSERT_TRUE(grid->SetColumns(defs({colDef({"A", "900", "1", "", "A", "INT"})})));
    grid->setTitle("Orders");
    // Set against the default of true; otherwise a reset to defaults would look the same as a kept
    // value.
    grid->setMultiSelect(false);
    grid->setUnBound(true);
    grid->AddLine(Value(1));
    // Columns, rows, keys and title go, while the settings for selection and for unbound use stay.
    // ClearGrid() in the next test removes the rows alone.
    EXPECT_TRUE(grid->ResetGrid());
    EXPECT_EQ(grid->Cols(), 0);
    EXPECT_EQ(grid->Rows(), 0);
    EXPECT_EQ(grid->KeyCount(), 0);
    EXPECT_EQ(grid->Title(), QString());
    EXPECT_FALSE(grid->MultiSelect());
    EXPECT_TRUE(grid->UnBound());
}

TEST_F(GridFixture, ClearGridKeepsTheColumns)
{
    ASSERT_TRUE(grid->SetColumns(defs({colDef({"A", "900", "1", "", "A", "INT"})})));
    grid->setUnBound(true);
    grid->AddLine(Value(1));
    grid->AddLine(Value(2));
    grid->ClearGrid();
    EXPECT_EQ(grid->Rows(), 0);
    EXPECT_EQ(grid->Cols(), 1);
    EXPECT_EQ(grid->lbl_Curs->text(), QStringLiteral("0/0"));
}

TEST_F(GridFixture, FixedColsByName)
{
    ASSERT_TRUE(grid->SetColumns(
        defs({colDef({"D", "900", "0", "", "D", "DATE"}), colDef({"A", "900", "1", "", "A", "INT"})})));
    // The name is found whatever its case. An unknown name below leaves the earlier setting in
    // force instead of clearing it.
    grid->setFixedCols("a");
    EXPECT_EQ(grid->FixedCols().toInt(), 2);
    grid->setFixedCols("nope");
    EXPECT_EQ(grid->FixedCols().toInt(), 2);
    grid->setUnBound(true);
    grid->AddLine(row({QDate(2024, 1, 1), 1}));
    // The surface itself is checked once there is a data row.
    EXPECT_EQ(grid->Grid->fixedCols(), 2);
}

TEST_F(GridFixture, ScreensReachTheSurfaceFontAndTypeName)
{
    EXPECT_EQ(ControlType::typeName(grid.get()), QStringLiteral("KelGrid"));
    // Reading the property gives a copy, so the changed font has to be written back before the
    // surface takes it over.
    QFont font = grid->property("Font").value<QFont>();
    font.setFamily(QStringLiteral("Arial"));
    font.setPointSizeF(12);
    ASSERT_TRUE(grid->setProperty("Font", font));
    EXPECT_EQ(grid->Grid->fontName(), QStringLiteral("Arial"));
    EXPECT_EQ(grid->Grid->fontSize(), 12.0f);
    EXPECT_EQ(grid->Font().pointSizeF(), 12.0);
}

TEST_F(GridFixture, PositionInTwips)
{
    QWidget host;
    host.resize(800, 600);
    grid->setParent(&host);
    // The host is shown after it has received the grid, because a widget that gets a new parent is
    // hidden and would otherwise stay so.
    host.show();
    float left = 150, top = 300, width = 6000, height = 3000;
    grid->Move(left, top, width, height);
    // Sizes are kept in whole pixels, and at 96 dots per inch a pixel is 1440 / 96 = 15 twips,
    // which is the rounding allowed here.
    EXPECT_NEAR(grid->Left(), 150, 15);
    EXPECT_NEAR(grid->Top(), 300, 15);
    EXPECT_NEAR(grid->Width(), 6000, 15);
    EXPECT_NEAR(grid->Height(), 3000, 15);
    grid->setGridEnabled(false);
    EXPECT_FALSE(grid->Enabled());
    EXPECT_FALSE(grid->pct_Icon[0]->isEnabled());
    EXPECT_FALSE(grid->reload_grid->isEnabled());
    // A Qt parent deletes its children. The host dies at the end of this test, so the grid must
    // leave it first or the fixture would delete it a second time.
    grid->setParent(nullptr);
}

TEST_F(GridFixture, ReloadPictureStandsInForTheSurface)
{
    // Makes the icon visible first, so that the test can see it disappear with the surface and
    // return with it.
    grid->setAllowExcelExport(true);
    grid->ShowReloadPicture(true);
    EXPECT_TRUE(grid->reload_grid->isVisible());
    EXPECT_FALSE(grid->Grid->isVisible());
    EXPECT_FALSE(grid->pct_Icon[0]->isVisible());
    // The picture takes the surface's place, so the screen does not jump when the two are
    // exchanged.
    EXPECT_EQ(grid->reload_grid->pos(), grid->Grid->pos());
    grid->ShowReloadPicture(false);
    EXPECT_TRUE(grid->Grid->isVisible());
    EXPECT_TRUE(grid->pct_Icon[0]->isVisible());
}

// A grid as a screen shows it: title, counter, typed and formatted columns, a bold and a coloured row.
TEST_F(GridFixture, Screenshot)
{
    grid->resize(720, 300);
    grid->setAllowExcelExport(true);
    grid->setAllowPrint(true);
    grid->setUnBound(true);
    ASSERT_TRUE(grid->SetColumns(defs({colDef({"ID", "700", "1", "", "Id", "INT"}),
                                       colDef({"SAMPLE", "2200", "0", "", "Sample", "STRING"}),
                                       colDef({"QTY", "900", "0", "", "Quantity", "FLOAT", "###0"}),
                                       colDef({"PRICE", "1100", "0", "", "Price", "FLOAT", "#,##0.00"}),
                                       colDef({"SENT", "1300", "0", "", "Sent", "DATE"}),
                                       colDef({"OK", "700", "0", "", "Ok", "BOOL", "", "CENTER"})})));
    grid->setTitle("Sample shipments");
    const char* samples[] = {"Catalogue binder", "Colour card", "Floor tile 30x30", "Wall panel oak",
                             "Brochure FR"};
    // The fourth row has no date and the Ok column alternates, so the picture shows an empty cell
    // and both states of a flag.
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(grid->AddLine(row({100 + i, samples[i], 2.4 * (i + 1), 1234.5 * (i + 1),
                                       i == 3 ? Value::null() : Value(QDate(2024, 3, 10 + i)), i % 2 == 0})));
    grid->setTextBold(1, true);
    grid->setLineColor(3, 0x80FFFF);
    grid->NestInternalUpdate(true);
    grid->Columns("SENT")->setSortDirection(1);
    grid->NestInternalUpdate(false);
    // The counter counts from 1, so row 2 reads as "3/5" at the end.
    grid->setRow(2);
    // Pending layout and paint events have to run before the grid is drawn into the picture.
    QApplication::processEvents();

    const QString path = testOutputFile(QStringLiteral("kelgrid.png"));
    // The picture is saved for people to look at and is not compared with another one; the test
    // fails if it cannot be written.
    ASSERT_TRUE(grid->grab().save(path));
    EXPECT_EQ(grid->lbl_Curs->text(), QStringLiteral("3/5"));
}

} // namespace

/*
 * Sends synthetic mouse, keyboard and drop events to the inner surface of a KelGrid and checks
 * which signals the host gets, with which arguments and in which order. Most tests start from
 * InputGrid, which fills the grid with five rows and leaves none current, so a test that needs a
 * current row sets one first. Tests that care about order call record(), which logs signals into
 * the shared events list, and clear that list between steps. Surface rows count the header as row
 * 0 while the grid's own rows start below it, so surface row 3 is data row 2.
 */
#include "CaseLabel.h"
#include "GridFixture.h"
#include "platform/ui/InputCodes.h"

#include <QDropEvent>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>

namespace {

class InputGrid : public GridFixture
{
protected:
    void SetUp() override
    {
        GridFixture::SetUp();
        grid->setUnBound(true);
        ASSERT_TRUE(grid->SetColumns(defs({colDef({"WHEN", "1200", "0", "", "When", "DATE"}),
                                           colDef({"ID", "800", "1", "", "Id", "INT"}),
                                           colDef({"NAME", "1500", "0", "", "Name", "STRING"})})));
        // Each ID equals its zero-based data row, and the dates run from 1 to 5 February 2024.
        for (int i = 0; i < 5; ++i)
            ASSERT_TRUE(grid->AddLine(row({QDate(2024, 2, i + 1), i, "n"})));
        // Leaves no current row, which the Enter test relies on for its first key press.
        grid->DeselectRow();
        grid->Grid->setFocus();
        QApplication::processEvents();
    }

    QWidget* view() const { return grid->Grid->viewport(); }

    // Events in the order the host received them.
    void record()
    {
        // Signals raised before this call are not in the log, so call it after any setup whose
        // signals should not count.
        QObject::connect(grid.get(), &KelGrid::ItemSelected, grid.get(),
                         [this] { events << "ItemSelected"; });
        QObject::connect(grid.get(), &KelGrid::KeyDown, grid.get(),
                         [this](short& code, short&) { events << QStringLiteral("KeyDown %1").arg(code); });
        QObject::connect(grid.get(), &KelGrid::RowColChange, grid.get(),
                         [this] { events << "RowColChange"; });
        QObject::connect(grid.get(), &KelGrid::SelChange, grid.get(), [this] { events << "SelChange"; });
        QObject::connect(grid.get(), &KelGrid::Click, grid.get(), [this] { events << "Click"; });
    }

    QStringList events;
};

TEST_F(InputGrid, ClickOnADataRowOnly)
{
    QSignalSpy clicks(grid.get(), &KelGrid::Click);
    // Surface row 0 is the header, which must not raise Click.
    QTest::mouseClick(view(), Qt::LeftButton, Qt::NoModifier, cellPoint(0, 2));
    EXPECT_EQ(clicks.count(), 0);
    QTest::mouseClick(view(), Qt::LeftButton, Qt::NoModifier, cellPoint(3, 2));
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(grid->Row(), 2);
}

// Uses the plain fixture because InputGrid would define columns. The clicked cell lies inside the
// 3 by 2 surface, so the missing column definitions are what keeps Click from being raised.
TEST_F(GridFixture, ClickOnAGridWithoutColumnDefinitions)
{
    grid->SetGridSize(3, 2);
    QSignalSpy clicks(grid.get(), &KelGrid::Click);
    QTest::mouseClick(grid->Grid->viewport(), Qt::LeftButton, Qt::NoModifier, cellPoint(2, 1));
    EXPECT_EQ(clicks.count(), 0);
}

TEST_F(InputGrid, EnterSelectsAnItemOnlyWithACurrentRow)
{
    record();
    QTest::keyClick(grid->Grid, Qt::Key_Return);
    EXPECT_EQ(events, QStringList{"KeyDown 13"});
    grid->setRow(1);
    events.clear();
    QTest::keyClick(grid->Grid, Qt::Key_Return);
    // ItemSelected comes before KeyDown, so a host handling the key has already been told of the
    // selection.
    EXPECT_EQ(events, (QStringList{"ItemSelected", "KeyDown 13"}));
}

TEST_F(InputGrid, KeyDownHandedBackToTheSurface)
{
    grid->setRow(1);
    QObject::connect(grid.get(), &KelGrid::KeyDown, grid.get(), [](short& code, short&) {
        // The code is passed by reference, and the surface acts on what the handler leaves in it.
        // Zero cancels the key, so row 1 stays current.
        if (code == 40) // down arrow
            code = 0;
    });
    QTest::keyClick(grid->Grid, Qt::Key_Down);
    EXPECT_EQ(grid->Row(), 1);
}

TEST_F(InputGrid, ShiftChangedByTheHostIsHandedBackToTheSurface)
{
    grid->setRow(1);
    QObject::connect(grid.get(), &KelGrid::KeyDown, grid.get(), [](short& code, short& shift) {
        if (code == InputCodes::vbKeyDown)
            shift = InputCodes::vbShiftMask;
    });
    QTest::keyClick(grid->Grid, Qt::Key_Down);
    // With row 1 as the anchor, two shifted arrows extend the selection over rows 1, 2 and 3,
    // hence the count of 3.
    QTest::keyClick(grid->Grid, Qt::Key_Down);
    EXPECT_EQ(grid->Row(), 1) << "a shifted arrow extends the selection, the current row stays";
    EXPECT_EQ(grid->SelectedCount(), 3);
}

TEST_F(InputGrid, UserMovesRaiseRowColChangeAndKeepRowsSpanned)
{
    grid->setRow(1);
    // Recording starts after setRow(1), since setRow raises RowColChange itself and would satisfy
    // the check below without the key.
    record();
    QTest::keyClick(grid->Grid, Qt::Key_Down);
    EXPECT_EQ(grid->Row(), 2);
    EXPECT_TRUE(events.contains("RowColChange"));
    EXPECT_EQ(grid->Grid->colSel(), grid->Grid->cols() - 1);
    // The label counts from one: data row 2 of five rows reads 3/5.
    EXPECT_EQ(grid->lbl_Curs->text(), QStringLiteral("3/5"));
}

TEST_F(InputGrid, KeyPressCarriesTheCharacter)
{
    QList<short> keys;
    QObject::connect(grid.get(), &KelGrid::KeyPress, grid.get(), [&](short& key) { keys << key; });
    QTest::keyClicks(grid->Grid, "aZ");
    EXPECT_EQ(keys, (QList<short>{'a', 'Z'}));
}

// A press position in surface coordinates, and the data row and logical column MouseDown must
// report for it. Row -1 stands for the header. Logical columns skip the hidden sort column, so
// surface column 2 is reported as 1 and surface column 3 as 2.
struct MouseCase
{
    const char* label;
    int surfaceRow;
    int surfaceCol;
    int row;
    int col;
};

class MouseDownAt : public InputGrid, public ::testing::WithParamInterface<MouseCase>
{
};

TEST_P(MouseDownAt, ReportsDataRowAndLogicalColumn)
{
    const MouseCase& c = GetParam();
    grid->setAllowSort(false);
    QList<QPair<int, int>> seen;
    QObject::connect(grid.get(), &KelGrid::MouseDown, grid.get(),
                     [&](short, short, float, float, int r, int col) { seen << qMakePair(r, col); });
    QTest::mousePress(view(), Qt::LeftButton, Qt::NoModifier, cellPoint(c.surfaceRow, c.surfaceCol));
    QTest::mouseRelease(view(), Qt::LeftButton, Qt::NoModifier, cellPoint(c.surfaceRow, c.surfaceCol));
    // Stops here on a missing signal, because the reads below need an entry. The release must not
    // add a second one.
    ASSERT_EQ(seen.size(), 1) << c.label;
    EXPECT_EQ(seen.at(0).first, c.row) << c.label;
    EXPECT_EQ(seen.at(0).second, c.col) << c.label;
}

// Surface columns: 0 WHEN, 1 its hidden sort column, 2 ID, 3 NAME.
INSTANTIATE_TEST_SUITE_P(Cells, MouseDownAt,
                         ::testing::Values(MouseCase{"header of the date column", 0, 0, -1, 0},
                                           MouseCase{"data row of the date column", 2, 0, 1, 0},
                                           MouseCase{"column after a hidden sort column", 4, 2, 3, 1},
                                           MouseCase{"last column", 5, 3, 4, 2}),
                         CaseLabel());

TEST_F(InputGrid, MouseDownBelowTheLastRow)
{
    // A start value no row can have, so a signal that never came is not mistaken for the expected
    // -1.
    int reported = 99;
    QObject::connect(grid.get(), &KelGrid::MouseDown, grid.get(),
                     [&](short, short, float, float, int r, int) { reported = r; });
    // Three pixels above the bottom edge of the viewport, which has to be taller than the header
    // and five rows for this point to miss them all.
    const QPoint below(cellPoint(1, 3).x(), view()->height() - 3);
    QTest::mouseClick(view(), Qt::LeftButton, Qt::NoModifier, below);
    EXPECT_EQ(reported, -1);
}

TEST_F(InputGrid, DoubleClickOnADataRowSelectsTheItem)
{
    QStringList seen;
    QObject::connect(grid.get(), &KelGrid::DblClick, grid.get(), [&] { seen << "DblClick"; });
    QObject::connect(grid.get(), &KelGrid::ItemSelected, grid.get(), [&] { seen << "ItemSelected"; });
    QTest::mouseDClick(view(), Qt::LeftButton, Qt::NoModifier, cellPoint(0, 3));
    EXPECT_TRUE(seen.isEmpty());
    QTest::mouseDClick(view(), Qt::LeftButton, Qt::NoModifier, cellPoint(2, 3));
    EXPECT_EQ(seen, (QStringList{"DblClick", "ItemSelected"}));
}

TEST_F(InputGrid, GridChangesReachNoHostWhileAnInternalUpdateIsOpen)
{
    record();
    grid->setData(2, "NAME", Value("changed"));
    grid->setLineColor(3, 255);
    EXPECT_TRUE(events.isEmpty());

    grid->NestInternalUpdate(true);
    // Moves the surface directly instead of through the grid's own setRow, so only the open
    // internal update keeps the change from the host.
    grid->Grid->setRow(3);
    grid->Grid->setRowSel(1);
    grid->NestInternalUpdate(false);
    EXPECT_TRUE(events.isEmpty());

    grid->setRow(4);
    EXPECT_TRUE(events.contains("RowColChange"));
    events.clear();
    // Losing the current row counts as a row change too.
    grid->DeselectRow();
    EXPECT_TRUE(events.contains("RowColChange"));
}

TEST_F(InputGrid, DropsAreReportedOnlyOutsideAnInternalUpdate)
{
    grid->setOleDropMode(1);
    int drops = 0;
    QObject::connect(grid.get(), &KelGrid::OLEDragDrop, grid.get(),
                     [&](const QMimeData*& data, int&, short&, short&, float&, float&) {
                         ++drops;
                         EXPECT_EQ(data->text(), QStringLiteral("dragged"));
                     });
    QMimeData mime;
    mime.setText(QStringLiteral("dragged"));
    // A drop reaches the widget that accepted the drag's entry, as in a real drag.
    auto drop = [&] {
        QDragEnterEvent enter(cellPoint(2, 2), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view(), &enter);
        QDropEvent event(QPointF(cellPoint(2, 2)), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view(), &event);
    };
    grid->NestInternalUpdate(true);
    drop();
    grid->NestInternalUpdate(false);
    EXPECT_EQ(drops, 0);
    // The same drop again with the update closed. It shows that the count of 0 above came from the
    // open update and not from a drop that never arrived.
    drop();
    EXPECT_EQ(drops, 1);
}

} // namespace

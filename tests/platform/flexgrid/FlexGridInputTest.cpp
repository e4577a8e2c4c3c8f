/*
 * Drives a grid widget with synthetic mouse, keyboard, wheel and drag events and checks the
 * current cell, the selection and the signals it emits. The fixture shows the grid in a real
 * window and logs its signals as text in events, in the order they arrive, so a test clears the
 * log after its own setup calls and compares what is left. Cell positions come from the grid in
 * twips and are turned into pixels for the events, while MouseDown and OLEDragDrop report their
 * coordinates in twips.
 */
#include "platform/flexgrid/FlexGrid.h"
#include "platform/ui/InputCodes.h"

#include <QApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QScrollBar>
#include <QStringList>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

// A surface of 40 data rows and 4 columns under one header row, each cell 60 x 20 pixels.
class FlexGridInputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&window);
        // Created without parents: adding them to the layout makes them children of window, which
        // deletes them.
        grid = new FlexGrid;
        other = new QLineEdit;
        layout->addWidget(grid);
        layout->addWidget(other);
        window.resize(400, 300);
        grid->setCols(4);
        grid->setRows(41);
        grid->setFixedRows(1);
        grid->setFixedCols(0);
        for (int c = 0; c < 4; ++c) {
            grid->setColWidth(c, twips(60));
            grid->setTextMatrix(0, c, QString("H%1").arg(c));
        }
        for (int r = 0; r < grid->rows(); ++r) {
            grid->setRowHeight(r, twips(20));
            // Starting at column 1 and row 1 leaves the header texts alone and the data cells of
            // column 0 empty.
            for (int c = 1; r > 0 && c < 4; ++c)
                grid->setTextMatrix(r, c, QString("r%1c%2").arg(r).arg(c));
        }
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

        // Connected after the setup and the first show, so the signals those cause are not logged.
        QObject::connect(grid, &FlexGrid::RowColChange, [this] { events << "RowColChange"; });
        QObject::connect(grid, &FlexGrid::SelChange, [this] { events << "SelChange"; });
        QObject::connect(grid, &FlexGrid::Click, [this] { events << "Click"; });
        QObject::connect(grid, &FlexGrid::DblClick, [this] { events << "DblClick"; });
        QObject::connect(grid, &FlexGrid::Scroll, [this] { events << "Scroll"; });
        QObject::connect(grid, &FlexGrid::LostFocus, [this] { events << "LostFocus"; });
        QObject::connect(grid, &FlexGrid::MouseDown, [this](int button, int shift, float x, float y) {
            events << QString("MouseDown %1 %2 %3 %4").arg(button).arg(shift).arg(x).arg(y);
        });
    }

    // 1440 twips make an inch, so at 96 dpi a pixel is 15 twips and 60 pixels are 900.
    int twips(int pixels) const { return int(pixels * 1440.0 / grid->logicalDpiX()); }
    // Kept as a fraction because the mouse signals carry float coordinates.
    float twipsF(int pixels) const { return float(pixels * 1440.0 / grid->logicalDpiX()); }

    // The pixel centre of a cell as it is drawn now.
    QPoint centre(int row, int col) const
    {
        // The offsets are half a cell of 60 x 20. The grid's positions follow scrolling, so a
        // point is out of date after a scroll. Unscrolled at 96 dpi, centre(3, 2) is 1800 / 15 +
        // 30 = 150 across and 900 / 15 + 10 = 70 down.
        const double tpp = 1440.0 / grid->logicalDpiX();
        return QPoint(int(grid->colPos(col) / tpp) + 30, int(grid->rowPos(row) / tpp) + 10);
    }

    QStringList events; // outlives the window, whose closing still reports LostFocus
    QWidget window;
    FlexGrid* grid = nullptr;
    QLineEdit* other = nullptr;
};

TEST_F(FlexGridInputTest, AClickMakesTheCellCurrentThenReportsMouseDownAndClick)
{
    grid->setRow(1);
    grid->setCol(0);
    events.clear();
    const QPoint p = centre(3, 2);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, p);
    EXPECT_EQ(grid->row(), 3);
    EXPECT_EQ(grid->col(), 2);
    EXPECT_EQ(grid->rowSel(), 3);
    // The exact order matters: by the time a MouseDown handler runs, the current cell has already
    // changed. The numbers are button 1 for left and shift 0 for no modifier.
    EXPECT_EQ(events,
              QStringList({"RowColChange", "SelChange",
                           QString("MouseDown 1 0 %1 %2").arg(twipsF(p.x())).arg(twipsF(p.y())), "Click"}));
}

TEST_F(FlexGridInputTest, ShiftClickAndDragExtendTheAnchorWhileTheCurrentCellStays)
{
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, centre(2, 1));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ShiftModifier, centre(5, 3));
    EXPECT_EQ(grid->row(), 2);
    EXPECT_EQ(grid->col(), 1);
    EXPECT_EQ(grid->rowSel(), 5);
    EXPECT_EQ(grid->colSel(), 3);
    EXPECT_TRUE(events.last().startsWith("Click"));
    EXPECT_TRUE(events.contains("MouseDown 1 1 " + QString::number(twipsF(centre(5, 3).x())) + " " +
                                QString::number(twipsF(centre(5, 3).y()))))
        << "the shift state arrives with MouseDown";

    QTest::mousePress(grid->viewport(), Qt::LeftButton, Qt::NoModifier, centre(4, 0));
    // Built by hand so that the event itself states the left button as held: the button argument
    // is NoButton, as for a move, and the buttons argument is LeftButton.
    QMouseEvent move(QEvent::MouseMove, centre(6, 2), grid->viewport()->mapToGlobal(centre(6, 2)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid->viewport(), &move);
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, Qt::NoModifier, centre(6, 2));
    EXPECT_EQ(grid->row(), 4);
    EXPECT_EQ(grid->col(), 0);
    EXPECT_EQ(grid->rowSel(), 6);
    EXPECT_EQ(grid->colSel(), 2);

    // Whole-row selection: the host spans the row once; extending moves rows only.
    grid->setSelectionMode(1);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, centre(2, 1));
    grid->setCol(0);
    // The column span 0 to 3 is set by the host here. The Shift+click lands in column 2 and must
    // still leave it at 3, and Shift+Down then takes the end row from 5 to 6.
    grid->setColSel(3);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ShiftModifier, centre(5, 2));
    QTest::keyClick(grid, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(grid->row(), 2);
    EXPECT_EQ(grid->col(), 0);
    EXPECT_EQ(grid->rowSel(), 6);
    EXPECT_EQ(grid->colSel(), 3);
}

TEST_F(FlexGridInputTest, AHeaderClickSelectsAColumnOnlyWhenBigSelectionIsOn)
{
    grid->setRow(2);
    grid->setCol(0);
    grid->setAllowBigSelection(false);
    events.clear();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, centre(0, 2));
    EXPECT_EQ(grid->row(), 2);
    EXPECT_EQ(grid->col(), 0);
    ASSERT_EQ(events.size(), 2);
    EXPECT_TRUE(events[0].startsWith("MouseDown 1 0"));
    EXPECT_EQ(grid->mouseRow(), 0);

    grid->setAllowBigSelection(true);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, centre(0, 2));
    // The span runs from the first row below the header to the last, 1 to 40, with the clicked
    // column as both ends.
    EXPECT_EQ(grid->row(), 1);
    EXPECT_EQ(grid->col(), 2);
    EXPECT_EQ(grid->rowSel(), 40);
    EXPECT_EQ(grid->colSel(), 2);
}

TEST_F(FlexGridInputTest, KeyDownHandlersCanChangeOrSwallowTheKey)
{
    grid->setRow(5);
    grid->setCol(1);
    int replacement = -1;
    QList<int> seen;
    // The key code comes by reference, and the grid acts on what the handler leaves in it. A
    // replacement below 0 leaves it alone, since 0 itself is a value under test.
    QObject::connect(grid, &FlexGrid::KeyDown, [&](int& keyCode, int shift) {
        seen << keyCode << shift;
        if (replacement >= 0)
            keyCode = replacement;
    });

    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(grid->row(), 6);
    replacement = 0;
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(grid->row(), 6) << "a key set to 0 does nothing";
    replacement = 38;
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(grid->row(), 5) << "Down turned into Up by the handler";
    replacement = -1;
    // keyClick with a modifier presses that modifier key first, which is why 16 stands before 40
    // and before 39 in the list below.
    QTest::keyClick(grid, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(grid, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(grid->row(), 5);
    EXPECT_EQ(grid->rowSel(), 6);
    EXPECT_EQ(grid->colSel(), 2);
    EXPECT_EQ(seen, QList<int>({40, 0, 40, 0, 40, 0, 16, 1, 40, 1, 16, 1, 39, 1}))
        << "Shift itself is a key too";
}

TEST_F(FlexGridInputTest, AKeyDownHandlerCanChangeTheShiftState)
{
    grid->setRow(5);
    grid->setCol(1);
    QObject::connect(grid, &FlexGrid::KeyDown, [](int&, int& shift) { shift ^= 1; });
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(grid->row(), 5) << "Down turned into Shift+Down extends the selection";
    EXPECT_EQ(grid->rowSel(), 6);
    // The move starts from the current row 5, not from the selection's end at 6, so both end at 6.
    QTest::keyClick(grid, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(grid->row(), 6) << "Shift+Down turned into Down moves the current cell";
    EXPECT_EQ(grid->rowSel(), 6);
}

TEST_F(FlexGridInputTest, KeyPressCarriesTheCharacterAndEnterIsThirteen)
{
    QList<int> downs;
    QList<int> presses;
    QObject::connect(grid, &FlexGrid::KeyDown, [&](int& keyCode, int) { downs << keyCode; });
    QObject::connect(grid, &FlexGrid::KeyPress, [&](int& keyAscii) { presses << keyAscii; });
    QTest::keyClick(grid, Qt::Key_Return);
    // Both letters come from key 65 and differ just in the character; F2 has a key code, 113, but
    // no character and so no KeyPress.
    QTest::keyClicks(grid, "aA");
    QTest::keyClick(grid, Qt::Key_F2);
    EXPECT_EQ(downs, QList<int>({13, 65, 65, 113}));
    EXPECT_EQ(presses, QList<int>({13, 'a', 'A'}));
    // The keypad's plus and minus have codes of their own, apart from the main keyboard's.
    downs.clear();
    // Nothing but the keypad modifier tells this key from the Key_Plus pressed last.
    QTest::keyClick(grid, Qt::Key_Plus, Qt::KeypadModifier);
    QTest::keyClick(grid, Qt::Key_Minus, Qt::KeypadModifier);
    QTest::keyClick(grid, Qt::Key_Plus);
    EXPECT_EQ(downs, QList<int>({InputCodes::vbKeyAdd, InputCodes::vbKeySubtract, InputCodes::vbKeyOemPlus}));
}

TEST_F(FlexGridInputTest, MovingPastTheBottomScrollsAndSkipsHiddenColumns)
{
    grid->setRow(1);
    grid->setCol(0);
    grid->setColWidth(1, 0);
    QTest::keyClick(grid, Qt::Key_Right);
    EXPECT_EQ(grid->col(), 2) << "the hidden column is stepped over";

    events.clear();
    // Twenty steps from row 1 end at row 21, which starts at 420 pixels unscrolled, well beyond a
    // window 300 pixels high, so the grid has to scroll.
    for (int i = 0; i < 20; ++i)
        QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(grid->row(), 21);
    EXPECT_GT(grid->topRow(), 1);
    EXPECT_TRUE(grid->rowIsVisible(21));
    EXPECT_TRUE(events.contains("Scroll"));

    QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(grid->row(), 40);
    EXPECT_EQ(grid->col(), 3);
    QTest::keyClick(grid, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(grid->row(), 1);
    EXPECT_EQ(grid->col(), 0);
    EXPECT_EQ(grid->topRow(), 1);
}

TEST_F(FlexGridInputTest, TheWheelAndTheScrollBarMoveTheTopRowAndReportScroll)
{
    events.clear();
    const QPoint p = centre(3, 1);
    // One notch downwards: the angle is -120 in y and the pixel distance is left empty.
    QWheelEvent wheel(p, grid->viewport()->mapToGlobal(p), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(grid->viewport(), &wheel);
    EXPECT_GT(grid->topRow(), 1);
    EXPECT_EQ(events.count("Scroll"), 1);
    EXPECT_EQ(grid->rowPos(grid->topRow()), grid->rowHeight(0)) << "the new top row sits below the header";

    // The scroll bar counts from 0 for the first row below the header, so value 0 means top row 1.
    grid->verticalScrollBar()->setValue(0);
    EXPECT_EQ(grid->topRow(), 1);
    EXPECT_EQ(events.count("Scroll"), 2);
    EXPECT_EQ(grid->row(), 1) << "scrolling leaves the current cell where it was";
}

TEST_F(FlexGridInputTest, MouseRowFollowsThePointerAndDoubleClickIsReported)
{
    QTest::mouseMove(grid->viewport(), centre(4, 1));
    EXPECT_EQ(grid->mouseRow(), 4);
    EXPECT_EQ(grid->mouseCol(), 1);
    // Column 3 is centred at 210 and the columns end at 240, so 310 lies beyond them but still at
    // the header's height.
    QTest::mouseMove(grid->viewport(), QPoint(centre(0, 3).x() + 100, 5));
    EXPECT_EQ(grid->mouseRow(), 0);
    EXPECT_EQ(grid->mouseCol(), -1) << "right of the last column";

    // Three rows of 20 pixels end at 60, well above the pointer at 200.
    grid->setRows(3);
    QTest::mouseMove(grid->viewport(), QPoint(10, 200));
    EXPECT_EQ(grid->mouseRow(), -1) << "below the last row";

    events.clear();
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, centre(2, 1));
    EXPECT_EQ(events.count("DblClick"), 1);
    EXPECT_EQ(grid->mouseRow(), 2);
}

TEST_F(FlexGridInputTest, DraggingAHeaderBorderResizesTheColumnWhenAllowed)
{
    // The last pixel of column 0, at 60 - 1 = 59, halfway down the header.
    const QPoint border(int(grid->colPos(1) * grid->logicalDpiX() / 1440.0) - 1, 10);
    const int before = grid->colWidth(0);
    QTest::mousePress(grid->viewport(), Qt::LeftButton, Qt::NoModifier, border);
    QTest::mouseMove(grid->viewport(), border + QPoint(30, 0));
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, Qt::NoModifier, border + QPoint(30, 0));
    EXPECT_EQ(grid->colWidth(0), before) << "resizing is off by default";

    grid->setAllowUserResizing(1);
    QTest::mousePress(grid->viewport(), Qt::LeftButton, Qt::NoModifier, border);
    QMouseEvent move(QEvent::MouseMove, border + QPoint(30, 0),
                     grid->viewport()->mapToGlobal(border + QPoint(30, 0)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(grid->viewport(), &move);
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, Qt::NoModifier, border + QPoint(30, 0));
    EXPECT_EQ(grid->colWidth(0), twips(90));
}

TEST_F(FlexGridInputTest, LosingTheFocusIsReported)
{
    window.activateWindow();
    // The grid can take the keyboard focus once its window is active, so this has to hold first;
    // the log is cleared after the grid has the focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    grid->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(grid->hasFocus());
    events.clear();
    other->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(events, QStringList({"LostFocus"}));
}

TEST_F(FlexGridInputTest, ADropIsReportedInManualModeWithAnEffectTheHandlerMayChange)
{
    int effectToSet = -1;
    QStringList drops;
    QObject::connect(grid, &FlexGrid::OLEDragDrop,
                     [&](const QMimeData* data, int& effect, int button, int shift, float x, float y) {
                         // Logged before the effect is overwritten, so the accepted and the
                         // refused drop leave the same line: effect 1, button 1 and shift 2 for
                         // Ctrl.
                         drops << QString("%1 %2 %3 %4 %5 %6")
                                      .arg(data->text())
                                      .arg(effect)
                                      .arg(button)
                                      .arg(shift)
                                      .arg(x)
                                      .arg(y);
                         if (effectToSet >= 0)
                             effect = effectToSet;
                     });
    QMimeData data;
    data.setText("dragged");
    const QPoint p(20, 30);
    // Sends the drag's entry before the drop, as a real drag does, and tells whether the drop was
    // accepted. Both events point to data, which lives until the test ends.
    auto drop = [&] {
        QDragEnterEvent enter(p, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::ControlModifier);
        QApplication::sendEvent(grid->viewport(), &enter);
        QDropEvent event(p, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::ControlModifier);
        QApplication::sendEvent(grid->viewport(), &event);
        return event.isAccepted();
    };

    EXPECT_FALSE(drop());
    EXPECT_TRUE(drops.isEmpty()) << "drop mode 0 reports nothing";

    grid->setOleDropMode(1);
    EXPECT_TRUE(drop());
    effectToSet = 0;
    EXPECT_FALSE(drop()) << "an effect of 0 refuses the drop";
    EXPECT_EQ(drops, QStringList({QString("dragged 1 1 2 %1 %2").arg(twipsF(20)).arg(twipsF(30)),
                                  QString("dragged 1 1 2 %1 %2").arg(twipsF(20)).arg(twipsF(30))}));
}

} // namespace

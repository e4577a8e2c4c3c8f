#include "GridFixture.h"
#include "controls/grid/KelCombobox.h"
#include "controls/grid/KelComboboxList.h"

#include <QLineEdit>
#include <QTest>

namespace {

// A grid 120 twips from its container's left, whose first column is 600 twips wide, with a text
// box and a combo box of the host's beside it, hidden until a cell is edited.
class EditCellFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // At 96 dots per inch one pixel is 1440 / 96 = 15 twips, so the expected numbers do not
        // depend on the machine's screen.
        Twips::setDpiOverride(96);
        host = std::make_unique<QWidget>();
        host->resize(700, 500);
        grid = new KelGrid(host.get());
        grid->Load_Q_Com();
        grid->setUnBound(true);
        // Cells are picked one by one, as a grid edited in place is.
        grid->setFreeSelect(true);
        grid->setLeft(120);
        grid->setTop(300);
        grid->setWidth(6000);
        grid->setHeight(4500);
        ASSERT_TRUE(grid->SetColumns(defs({colDef({"CODE", "600", "1", "", "Code", "STRING"}),
                                           colDef({"NAME", "1500", "0", "", "Name", "STRING"}),
                                           colDef({"ZONE", "900", "0", "", "Zone", "INT"})})));
        // More lines than the grid's height can show, which the scrolling test needs.
        for (int i = 0; i < 40; ++i)
            ASSERT_TRUE(grid->AddLine(row({QStringLiteral("C%1").arg(i), "Name", i})));
        QFont font(QStringLiteral("Courier New"));
        font.setPointSizeF(11);
        grid->setGridFont(font);
        text = new QLineEdit(host.get());
        // Hidden at the start, so that being visible later can only come from EditCell.
        text->hide();
        combo = new KelCombobox(host.get());
        combo->Load_Q_Com();
        combo->hide();
        host->show();
        host->activateWindow();
        // A widget has keyboard focus only in an active window, so the focus checks would fail
        // without this wait.
        ASSERT_TRUE(QTest::qWaitForWindowActive(host.get()));
        grid->setRow(0);
        grid->setCol(1);
    }

    void TearDown() override
    {
        // The grid and both editors are children of the host and are deleted with it, which leaves
        // the raw pointers dangling from here on.
        host.reset();
        Twips::setDpiOverride(0);
    }

    // The current cell as the surface draws it, in the container's pixels.
    QRect currentCellInHost() const
    {
        FlexGrid* g = grid->Grid;
        // The surface gives cell positions in twips relative to its viewport; they are turned into
        // pixels and then mapped to the host, the parent whose coordinates the editors use.
        const QPoint topLeft = g->viewport()->mapTo(
            host.get(), QPoint(Twips::toPixelsX(g->cellLeft()), Twips::toPixelsY(g->cellTop())));
        return QRect(topLeft, QSize(Twips::toPixelsX(g->cellWidth()), Twips::toPixelsY(g->cellHeight())));
    }

    std::unique_ptr<QWidget> host;
    KelGrid* grid = nullptr;
    QLineEdit* text = nullptr;
    KelCombobox* combo = nullptr;
};

TEST_F(EditCellFixture, ATextBoxCoversTheCurrentCellInTheGridsFont)
{
    // The surface starts 5 pixels inside the grid and the cell starts after the 600 twips of the
    // first column. In pixels that is 8 + 5 + 40 = 53, or 795 twips.
    ASSERT_EQ(grid->Grid->x(), 5);
    ASSERT_EQ(grid->Grid->cellLeft(), 600);
    grid->EditCell(text);
    // 120 twips + 600 twips + 5 pixels of 15 twips.
    EXPECT_DOUBLE_EQ(Twips::fromPixelsX(text->x()), 795);
    EXPECT_EQ(text->geometry(), currentCellInHost());
    EXPECT_EQ(text->font().family(), "Courier New");
    EXPECT_DOUBLE_EQ(text->font().pointSizeF(), 11);
    EXPECT_TRUE(text->isVisible());
    EXPECT_TRUE(text->hasFocus());
}

TEST_F(EditCellFixture, AComboBoxTakesTheCellsPlaceAndWidthButKeepsItsHeight)
{
    grid->setCol(2);
    grid->EditCell(combo);
    const QRect cell = currentCellInHost();
    EXPECT_EQ(combo->pos(), cell.topLeft());
    EXPECT_EQ(combo->width(), cell.width());
    EXPECT_EQ(combo->Font().family(), "Courier New");
    EXPECT_DOUBLE_EQ(combo->Font().pointSizeF(), 11);
    // The height comes from the list's own size hint and not from the row.
    EXPECT_EQ(combo->height(), combo->Combo->sizeHint().height());
    EXPECT_TRUE(combo->isVisible());
    // Focus goes to the inner list, the part that takes the keys, and not to the control around
    // it.
    EXPECT_TRUE(combo->Combo->hasFocus());
}

TEST_F(EditCellFixture, ACellThatIsNotShownPlacesNothing)
{
    const QRect before = text->geometry();
    // A column of width 0 is hidden, so its cell has no place for an editor. The text box keeps
    // its geometry and stays hidden.
    grid->Grid->setColWidth(1, 0);
    grid->EditCell(text);
    EXPECT_FALSE(text->isVisible());
    EXPECT_EQ(text->geometry(), before);
    // Scrolled out of view.
    grid->Grid->setColWidth(1, 1500);
    grid->setRow(39);
    // Set after the row, so that the view ends at the top whatever selecting the last line did to
    // it.
    grid->Grid->setTopRow(1);
    ASSERT_FALSE(grid->Grid->rowIsVisible(40));
    grid->EditCell(text);
    EXPECT_FALSE(text->isVisible());
    // A null editor is accepted and nothing happens; the test passes if the call returns.
    grid->EditCell(nullptr);
}

} // namespace

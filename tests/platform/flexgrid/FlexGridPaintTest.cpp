/*
 * Renders a small grid to an image and checks single pixels for back colours, a picture, red text,
 * merged cells and the selection colour. The setup turns off scroll bars, focus rectangle and
 * highlight, so that a pixel shows the cell's own drawing. Sample points follow from the cell
 * size: column times 80 and row times 24, plus an offset into the cell.
 */
#include "platform/flexgrid/FlexGrid.h"

#include "TestOutput.h"

#include <QDir>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Cells of 80 x 24 pixels: column 0 the merged group column, 1 coloured and bold texts, 2 a picture.
class FlexGridPaintTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        grid.resize(320, 200);
        grid.setCols(4);
        grid.setRows(6);
        grid.setFixedRows(1);
        grid.setFixedCols(0);
        grid.setScrollBars(0);
        grid.setFocusRect(0);
        grid.setHighLight(0);
        grid.setBackColorFixed(0xC0C0C0);
        grid.setBackColor(0xFFFFFF);
        const QStringList header = {"Group", "Name", "Pic", "Amount"};
        const QStringList groups = {"North", "North", "North", "South", "South"};
        for (int c = 0; c < 4; ++c) {
            grid.setColWidth(c, twips(80));
            grid.setTextMatrix(0, c, header[c]);
        }
        for (int r = 0; r < grid.rows(); ++r)
            grid.setRowHeight(r, twips(24));
        for (int r = 1; r < grid.rows(); ++r) {
            grid.setTextMatrix(r, 0, groups[r - 1]);
            grid.setTextMatrix(r, 1, QString("Item %1").arg(r));
            grid.setTextMatrix(r, 3, QString::number(r * 125.5));
        }
        grid.setColAlignment(3, 9);
        grid.setMergeCells(3);
        grid.setMergeCol(0, true);

        // The cell setters below act on the current cell, so row and column are set first; the
        // same goes for the picture, and the current cell returns to 0, 0 at the end.
        grid.setRow(2);
        grid.setCol(1);
        // Red sits in the lowest byte here, unlike the 0xRRGGBB order of QColor.
        grid.setCellBackColor(0x00FFFF); // yellow: red and green
        grid.setCellForeColor(0x0000FF); // red
        grid.setCellFontBold(true);

        QPixmap picture(16, 16);
        picture.fill(QColor(0, 0, 255));
        grid.setRow(3);
        grid.setCol(2);
        grid.setCellPicture(picture);
        // Alignment 4 centres it: 16 x 16 pixels in a cell of 80 x 24 cover 32 to 47 across and 4
        // to 19 down.
        grid.setCellPictureAlignment(4);
        grid.setRow(0);
        grid.setCol(0);
        grid.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    }

    int twips(int pixels) const { return int(pixels * 1440.0 / grid.logicalDpiX()); }

    QImage render() { return grid.viewport()->grab().toImage(); }

    FlexGrid grid;
};

TEST_F(FlexGridPaintTest, RendersHeaderColoursPictureAndMergedColumn)
{
    const QImage image = render();
    const QString file = testOutputFile(QStringLiteral("flexgrid_surface.png"));
    ASSERT_TRUE(image.save(file)) << file.toStdString();

    EXPECT_EQ(image.pixelColor(3, 3), QColor(0xC0, 0xC0, 0xC0)) << "header back colour";
    EXPECT_EQ(image.pixelColor(80 + 3, 2 * 24 + 3), QColor(255, 255, 0)) << "cell back colour";
    EXPECT_EQ(image.pixelColor(160 + 40, 3 * 24 + 12), QColor(0, 0, 255)) << "centred picture";
    EXPECT_EQ(image.pixelColor(80 + 3, 3 * 24 + 3), QColor(255, 255, 255));

    // Red text pixels appear only in the formatted cell.
    auto hasRed = [&](int x0, int y0) {
        for (int y = y0; y < y0 + 24; ++y)
            for (int x = x0; x < x0 + 80; ++x) {
                const QColor c = image.pixelColor(x, y);
                // The limits allow for smoothed glyph edges, and the yellow back colour fails the
                // green one, so just the text can match.
                if (c.red() > 200 && c.green() < 80 && c.blue() < 80)
                    return true;
            }
        return false;
    };
    EXPECT_TRUE(hasRed(80, 2 * 24));
    EXPECT_FALSE(hasRed(80, 4 * 24));
}

TEST_F(FlexGridPaintTest, EqualNeighboursMergeOnlyInAMergingColumn)
{
    // The line between data rows 1 and 2 lies at the bottom of row 1: y = 2 * 24 - 1.
    const int lineY = 2 * 24 - 1;
    const QColor white(255, 255, 255);
    QImage image = render();
    EXPECT_EQ(image.pixelColor(5, lineY), white) << "North over North is one cell";
    // Data row 3 is the last North, and its bottom line is at 4 * 24 - 1 = 95.
    EXPECT_NE(image.pixelColor(5, 4 * 24 - 1), white) << "North and South keep their line";
    EXPECT_NE(image.pixelColor(240 + 5, lineY), white) << "a column without the switch keeps its lines";

    grid.setMergeCol(0, false);
    image = render();
    EXPECT_NE(image.pixelColor(5, lineY), white);

    // The column's switch is on again, so the missing merge can come from the mode alone.
    grid.setMergeCol(0, true);
    grid.setMergeCells(0);
    image = render();
    EXPECT_NE(image.pixelColor(5, lineY), white) << "merge mode 0 merges nothing";
}

TEST_F(FlexGridPaintTest, TheSelectionIsHighlightedOnlyWhenHighlightIsOn)
{
    grid.setRow(4);
    grid.setCol(0);
    grid.setColSel(3);
    const QColor highlight = grid.palette().color(QPalette::Highlight);
    // The sample is in column 3 of row 4, inside the selection from column 0 to 3, and keeps its
    // normal colour while the highlight is off; row 5 below lies outside the selection.
    EXPECT_NE(render().pixelColor(240 + 3, 4 * 24 + 3), highlight);
    grid.setHighLight(1);
    EXPECT_EQ(render().pixelColor(240 + 3, 4 * 24 + 3), highlight);
    EXPECT_NE(render().pixelColor(240 + 3, 5 * 24 + 3), highlight);
}

} // namespace

/*
 * Pins down how an axis of grid lines maps between lines and pixels while lines are fixed, hidden,
 * oversized or scrolled out. The axis reads its sizes and room through callbacks into the fixture,
 * so a test changes the fixture's fields and then asks the axis again. Line positions are kept
 * between calls, so a changed size shows up in them after invalidate().
 */
#include "platform/flexgrid/FlexGridAxis.h"

#include "CaseLabel.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// Ten lines of 20 pixels with one fixed line, line 4 hidden and line 7 of 40 pixels, in a room of
// 100 pixels; a twip is a pixel here.
class AxisFixture
{
public:
    std::vector<int> sizes{20, 20, 20, 20, 0, 20, 20, 40, 20, 20};
    int room = 100;
    FlexGridAxis axis{{[this] { return int(sizes.size()); },
                       [this](int line) { return sizes[std::size_t(line)]; }, [] { return 20; },
                       [] { return 1.0; }, [this] { return room; }}};
};

struct HitCase
{
    const char* label;
    int first;
    int pixel;
    // -1 when no line lies at the pixel, which also skips the range check in the test.
    int line;
};

class FlexGridAxisHit : public ::testing::TestWithParam<HitCase>, public AxisFixture
{
};

TEST_P(FlexGridAxisHit, FindsTheLineDrawnAtAPixel)
{
    const HitCase& c = GetParam();
    axis.setFirst(c.first);
    EXPECT_EQ(axis.at(c.pixel), c.line);
    if (c.line >= 0) {
        // The pixel must fall in the half-open range from the line's start to its end, which rules
        // out a hidden line: its range is empty.
        EXPECT_LE(axis.position(c.line), c.pixel);
        EXPECT_GT(axis.position(c.line) + axis.pixels(c.line), c.pixel);
    }
}

// Unscrolled starts: 0, 20, 40, 60, 80 (line 4 has no pixels), 80, 100, 120 (40 pixels), 160, 180.
INSTANTIATE_TEST_SUITE_P(
    Pixels, FlexGridAxisHit,
    ::testing::Values(HitCase{"the fixed line", 3, 19, 0}, HitCase{"before the first pixel", 1, -1, -1},
                      HitCase{"unscrolled", 1, 45, 2}, HitCase{"the line after a hidden one", 1, 80, 5},
                      HitCase{"right below the fixed line when scrolled", 3, 20, 3},
                      HitCase{"a tall line", 3, 85, 7}, HitCase{"after the last line", 1, 200, -1},
                      HitCase{"far beyond the last line", 8, 5000, -1}),
    CaseLabel());

TEST(FlexGridAxis, ScrolledLinesShiftWhileFixedLinesStay)
{
    AxisFixture f;
    f.axis.setFirst(3);
    EXPECT_EQ(f.axis.position(0), 0);
    EXPECT_EQ(f.axis.position(3), 20);
    EXPECT_EQ(f.axis.position(8), 20 + 160 - 60);
    EXPECT_LT(f.axis.position(2), 20) << "a line scrolled out lies above the fixed line's end";
    EXPECT_TRUE(f.axis.shown(0));
    EXPECT_FALSE(f.axis.shown(2)) << "scrolled out";
    EXPECT_FALSE(f.axis.shown(4)) << "hidden";
    EXPECT_TRUE(f.axis.shown(7));
    EXPECT_FALSE(f.axis.shown(8)) << "below the room";

    const std::vector<FlexGridAxis::Span> spans = f.axis.shownLines();
    std::vector<int> lines;
    for (const FlexGridAxis::Span& s : spans)
        lines.push_back(s.line);
    EXPECT_EQ(lines, (std::vector<int>{0, 3, 5, 6, 7}));
    EXPECT_EQ(spans.back().position, 80);
    EXPECT_EQ(spans.back().pixels, 40);
}

TEST(FlexGridAxis, TheLastFirstLineStillFillsTheRoom)
{
    AxisFixture f;
    // 80 pixels below the fixed line take lines 8 and 9 and the 40 pixels of line 7.
    EXPECT_EQ(f.axis.maxFirst(), 7);
    EXPECT_EQ(f.axis.clampFirst(9), 7);
    EXPECT_EQ(f.axis.clampFirst(0), 1) << "never a fixed line";
    f.room = 1000;
    EXPECT_EQ(f.axis.maxFirst(), 1) << "everything fits";
    f.sizes.resize(1);
    EXPECT_EQ(f.axis.maxFirst(), 1);
}

TEST(FlexGridAxis, ScrollingALineIntoViewMovesAsLittleAsPossible)
{
    AxisFixture f;
    f.axis.setFirst(2);
    EXPECT_EQ(f.axis.firstShowing(3), 2) << "already shown whole";
    EXPECT_EQ(f.axis.firstShowing(1), 1) << "above: it becomes the first";
    EXPECT_EQ(f.axis.firstShowing(0), 2) << "a fixed line is always shown";
    EXPECT_EQ(f.axis.firstShowing(8), 6) << "below: it becomes the last line shown whole";
    EXPECT_EQ(f.axis.firstShowing(7), 4) << "the hidden line before the first one shown costs no room";
    EXPECT_EQ(f.axis.firstShowing(9), 7);
}

TEST(FlexGridAxis, TheNextShownLineStepsOverHiddenOnesAndStaysOffTheFixed)
{
    AxisFixture f;
    EXPECT_EQ(f.axis.nextShown(3, 1), 5);
    EXPECT_EQ(f.axis.nextShown(5, -1), 3);
    EXPECT_EQ(f.axis.nextShown(1, -1), 1) << "the fixed line is not a step";
    // No line follows the last one, so the step stays where it is.
    EXPECT_EQ(f.axis.nextShown(9, 1), 9);
    EXPECT_EQ(f.axis.nextShown(0, 1), 1) << "from before the first scrolling line";
}

TEST(FlexGridAxis, SizesWithoutTheirOwnAreTheDefault)
{
    AxisFixture f;
    // A size of -1 falls back to the default of 20, whereas 0 hides a line.
    f.sizes[2] = -1;
    f.axis.invalidate();
    EXPECT_EQ(f.axis.pixels(2), 20);
    EXPECT_EQ(f.axis.twips(2), 20);
    EXPECT_EQ(f.axis.position(3), 60);
    f.sizes[2] = 50;
    EXPECT_EQ(f.axis.position(3), 60) << "positions are kept until the axis is told";
    f.axis.invalidate();
    EXPECT_EQ(f.axis.position(3), 90);
}

} // namespace

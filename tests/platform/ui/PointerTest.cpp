/*
 * Checks the mouse pointer, its nesting counter, the program's end and the conversion from twips
 * to pixels. Pointer and DPI override are state shared by the whole process, so the tests put them
 * back when done. The nesting counter notes the pointer at its first begin and restores it at the
 * matching last end.
 */
#include "platform/ui/MousePointer.h"
#include "platform/ui/PointerNesting.h"
#include "platform/ui/ProgramEnd.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {

class Pointer : public ::testing::Test
{
protected:
    // Each pointer test starts from the default pointer, whatever an earlier test left behind.
    void SetUp() override { MousePointer::set(MousePointer::Default); }
    void TearDown() override { MousePointer::set(MousePointer::Default); }
};

TEST_F(Pointer, MouseOnUndoesAnyNumberOfMouseOff)
{
    MousePointer::mouseOff();
    MousePointer::mouseOff();
    EXPECT_EQ(MousePointer::current(), MousePointer::Hourglass);
    // The pointer is applied as Qt's application-wide override cursor. Those stack, so a single
    // mouseOn must leave none behind, even after two mouseOff calls.
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    MousePointer::mouseOn();
    EXPECT_EQ(MousePointer::current(), MousePointer::Default);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(Pointer, OnlyTheOutermostEndRestoresTheNotedPointer)
{
    PointerNesting nesting;
    for (int level = 0; level < 3; ++level)
        nesting.begin();
    nesting.end();
    nesting.end();
    EXPECT_EQ(MousePointer::current(), MousePointer::Hourglass);
    nesting.end();
    EXPECT_EQ(MousePointer::current(), MousePointer::Default);
    EXPECT_EQ(nesting.depth(), 0);
}

TEST_F(Pointer, EndWithoutBeginRestoresTheNotedPointerAgain)
{
    PointerNesting nesting;
    // Passing false goes one level in and passing true goes one out, so the depth is back at 0
    // before the stray end.
    nesting.nest(false);
    nesting.nest(true);
    // Somebody else set the hourglass meanwhile; a stray end puts the noted arrow back.
    MousePointer::mouseOff();
    nesting.nest(true);
    EXPECT_EQ(MousePointer::current(), MousePointer::Default);
    EXPECT_EQ(nesting.depth(), 0);
}

TEST_F(Pointer, NestingStartedUnderTheHourglassKeepsIt)
{
    // The hourglass is already showing when nesting begins, so that is the pointer noted and
    // restored.
    MousePointer::mouseOff();
    PointerNesting nesting;
    nesting.begin();
    nesting.end();
    EXPECT_EQ(MousePointer::current(), MousePointer::Hourglass);
}

TEST(ProgramEnd, ObservedEndReturnsAndIsCounted)
{
    // While the observer lives, ending the program returns to the caller. The exit code kept is
    // that of the latest call.
    ProgramEnd::Observer observer;
    int actions = 0;
    observer.onEnd([&] { ++actions; });
    ProgramEnd::now();
    ProgramEnd::now(3);
    EXPECT_EQ(observer.count(), 2);
    EXPECT_EQ(observer.exitCode(), 3);
    EXPECT_EQ(actions, 2);
}

TEST(ProgramEnd, UnobservedEndEndsTheProcess)
{
    // The death test runs the call in a child process, so the test program itself survives.
    EXPECT_EXIT(ProgramEnd::now(4), ::testing::ExitedWithCode(4), "");
}

struct TwipsCase
{
    double dpi;
    double twips;
    int pixels;
};

TEST(Twips, ScaleWithTheLogicalDpi)
{
    // An inch is 1440 twips, so pixels are twips * dpi / 1440, rounded to nearest. At 96 dpi, 7
    // twips give 0.47, so 0, and 8 give 0.53, so 1.
    const TwipsCase cases[] = {
        {96, 15, 1}, {96, 1440, 96},   {96, 17220, 1148}, {96, 7, 0},
        {96, 8, 1},  {144, 1440, 144}, {144, 15, 2},
    };
    for (const TwipsCase& c : cases) {
        Twips::setDpiOverride(c.dpi);
        EXPECT_EQ(Twips::toPixelsX(c.twips), c.pixels) << c.dpi << " dpi, " << c.twips << " twips";
        EXPECT_EQ(Twips::toPixelsY(c.twips), c.pixels);
    }
    Twips::setDpiOverride(96);
    EXPECT_DOUBLE_EQ(Twips::fromPixelsX(100), 1500.0);
    EXPECT_EQ(Twips::toPixels(1140, 285, 12585, 6450), QRect(76, 19, 839, 430));
    Twips::setDpiOverride(0);
}

} // namespace

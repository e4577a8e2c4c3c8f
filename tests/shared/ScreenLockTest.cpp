/*
 * Checks the counted lock that stops a screen's repainting and shows the hourglass while it is
 * held. The first take freezes the screen and remembers the pointer, inner pairs only move the
 * count, and the last release undoes both. A scope object ties one take to a C++ block, so that an
 * exception releases it too.
 */
#include "shared/ScreenLock.h"

#include "platform/ui/MousePointer.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace {

struct ScreenLockTest : ::testing::Test
{
    // The pointer is shared by the whole process, so it is reset before and after each test.
    void SetUp() override { MousePointer::set(MousePointer::Default); }
    void TearDown() override { MousePointer::set(MousePointer::Default); }

    QWidget screen;
    // Declared after the screen whose address it holds, so it is destroyed first.
    ScreenLock lock{&screen};
};

TEST_F(ScreenLockTest, OnlyTheOutermostPairFreezesAndReleases)
{
    lock.lock(true);
    EXPECT_FALSE(screen.updatesEnabled());
    EXPECT_EQ(MousePointer::current(), MousePointer::Hourglass);
    lock.lock(true);
    lock.lock(false);
    EXPECT_FALSE(screen.updatesEnabled()) << "an inner release keeps the screen frozen";
    EXPECT_TRUE(lock.isLocked());
    lock.lock(false);
    EXPECT_TRUE(screen.updatesEnabled());
    EXPECT_FALSE(lock.isLocked());
    EXPECT_EQ(MousePointer::current(), MousePointer::Default);
}

TEST_F(ScreenLockTest, ThePointerSeenBeforeTheFirstTakeComesBack)
{
    MousePointer::set(MousePointer::Hourglass);
    lock.take();
    lock.release();
    EXPECT_EQ(MousePointer::current(), MousePointer::Hourglass);
}

TEST_F(ScreenLockTest, AStrayReleaseIsReportedAndDoesNotUnbalanceLaterLocks)
{
    QStringList reports;
    lock.setReport([&](const QString& text) { reports << text; });
    lock.release();
    EXPECT_EQ(lock.count(), 0);
    ASSERT_EQ(reports.size(), 1);

    lock.take();
    EXPECT_FALSE(screen.updatesEnabled()) << "the next take still locks";
    lock.release();
    EXPECT_TRUE(screen.updatesEnabled());
    EXPECT_EQ(reports.size(), 1);
}

TEST_F(ScreenLockTest, AScopeReleasesOnEveryPath)
{
    try {
        ScreenLockScope scope(lock);
        EXPECT_TRUE(lock.isLocked());
        throw 1;
    } catch (int) {
    }
    EXPECT_FALSE(lock.isLocked());
    EXPECT_EQ(lock.count(), 0);
}

} // namespace

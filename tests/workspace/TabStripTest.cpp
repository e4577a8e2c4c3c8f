/*
 * Drives a strip of three tabs by mouse clicks and by calls from code, and counts the Click
 * signals with a spy. The spy is never cleared, so each expected count is the running total of the
 * steps before it, and moving a step changes the numbers after it.
 */
#include "workspace/TabStrip.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct Strip
{
    TabStrip tabs;
    Strip()
    {
        tabs.add(QStringLiteral("One"), QStringLiteral("K_1"), QStringLiteral("T1"));
        tabs.add(QStringLiteral("Two"), QStringLiteral("K_2"), QStringLiteral("T2"));
        tabs.add(QStringLiteral("Three"), QStringLiteral("K_3"), QStringLiteral("T3"));
        tabs.resize(400, 30);
        tabs.show();
        QApplication::processEvents();
    }
    // The strip counts its positions from 1 and tabRect counts from 0, so click(2) aims at the
    // centre of tabRect(1).
    void click(int index) { QTest::mouseClick(&tabs, Qt::LeftButton, {}, tabs.tabRect(index - 1).center()); }
};

TEST(TabStrip, EveryChoiceOfATabIsAClickAndOnlyThat)
{
    Strip strip;
    QSignalSpy clicks(&strip.tabs, &TabStrip::Click);
    strip.click(2);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(strip.tabs.selectedIndex(), 2);
    EXPECT_EQ(strip.tabs.selectedKey(), QStringLiteral("K_2"));
    // The tab already chosen, by the user and from code.
    strip.click(2);
    EXPECT_EQ(clicks.count(), 2);
    strip.tabs.select(2);
    EXPECT_EQ(clicks.count(), 3);
    strip.tabs.select(3);
    EXPECT_EQ(clicks.count(), 4);
    EXPECT_EQ(strip.tabs.selectedKey(), QStringLiteral("K_3"));
    // Removing the chosen tab moves the choice without a click; so does adding one.
    strip.tabs.remove(3);
    // The new tab takes the freed position: three tabs less one plus one is three, with K_4 where
    // K_3 was.
    strip.tabs.add(QStringLiteral("Four"), QStringLiteral("K_4"));
    EXPECT_EQ(clicks.count(), 4);
    EXPECT_EQ(strip.tabs.count(), 3);
    EXPECT_EQ(strip.tabs.key(3), QStringLiteral("K_4"));
    EXPECT_EQ(strip.tabs.tagOf(2), QStringLiteral("T2"));
    // Positions outside the strip change nothing.
    strip.tabs.select(0);
    strip.tabs.select(9);
    strip.tabs.remove(9);
    EXPECT_EQ(clicks.count(), 4);
    EXPECT_EQ(strip.tabs.key(9), QString());
}

} // namespace

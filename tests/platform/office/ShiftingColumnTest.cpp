/*
 * Checks ShiftingColumn against a std::map model: both take the same random writes, erases and row
 * pushes, and their sizes are compared after each step. At the end of a run the contents, single
 * look-ups and the first and last row must agree as well.
 */
#include "platform/office/ShiftingColumn.h"

#include <gtest/gtest.h>
#include <map>
#include <random>

namespace {

// Random writes, erases and pushes against a plain map that moves its rows one by one.
TEST(ShiftingColumn, KeepsEveryCellAtItsRowThroughWritesErasesAndPushes)
{
    // The fixed seed repeats the same sequence on each execution, so the run and step in a failure
    // message can be replayed.
    std::mt19937 random(7);
    for (int run = 0; run < 20; ++run) {
        ShiftingColumn<int> column;
        std::map<int, int> expected;
        for (int step = 0; step < 400; ++step) {
            const int row = 1 + int(random() % 60);
            switch (random() % 4) {
            case 0:
            case 1:
                column.at(row) = step;
                expected[row] = step;
                break;
            case 2:
                column.erase(row);
                expected.erase(row);
                break;
            default: {
                column.pushDown(row);
                std::map<int, int> moved;
                // Pushing at row 5 turns rows 4, 5, 7 into 4, 6, 8 and leaves row 5 empty.
                for (const auto& [r, v] : expected)
                    moved[r >= row ? r + 1 : r] = v;
                expected.swap(moved);
            }
            }
            ASSERT_EQ(column.size(), int(expected.size())) << "run " << run << " step " << step;
        }
        std::map<int, int> seen;
        column.forEach([&](int r, const int& v) { seen[r] = v; });
        EXPECT_EQ(seen, expected) << "run " << run;
        for (const auto& [r, v] : expected) {
            ASSERT_TRUE(column.find(r)) << r;
            EXPECT_EQ(*column.find(r), v);
        }
        if (!expected.empty()) {
            EXPECT_EQ(column.firstRow(), expected.begin()->first);
            EXPECT_EQ(column.lastRow(), expected.rbegin()->first);
        }
    }
}

} // namespace

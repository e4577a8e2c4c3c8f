#include "platform/flexgrid/FlexGridStore.h"

#include <gtest/gtest.h>

namespace {

// A list reloaded again and again with fresh pictures must not keep every old picture alive.
TEST(FlexGridStore, FormatsNoCellUsesAreReleasedAndTheOthersKeepTheirLook)
{
    FlexGridStore store;
    store.setRows(3);
    store.setCols(2);
    FlexCellFormat bold;
    bold.bold = 1;
    store.setFormatIndex(2, 1, store.intern(bold));

    QPixmap last;
    for (int i = 0; i < 2000; ++i) {
        FlexCellFormat f;
        f.picture = QPixmap(2, 2);
        f.pictureAlignment = 4;
        last = f.picture;
        store.compactFormats();
        store.setFormatIndex(0, 0, store.intern(f));
    }
    EXPECT_LT(store.formatCount(), 600);
    EXPECT_EQ(store.format(store.formatIndex(0, 0)).picture.cacheKey(), last.cacheKey());
    EXPECT_EQ(store.format(store.formatIndex(2, 1)).bold, 1);
    EXPECT_EQ(store.formatIndex(1, 0), 0u);
    EXPECT_EQ(store.intern(bold), store.formatIndex(2, 1)) << "an equal look is found again after compaction";
}

} // namespace

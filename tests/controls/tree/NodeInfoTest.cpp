/*
 * Checks the data record behind a tree node: an array of values plus a map of indexes that says
 * which element holds the ID, the parent ID, the text and the images. The array must be sized
 * before use; the value getters and setters then go through the map, so changing an index
 * redirects them. Errors are caught with raised and compared by number.
 */
#include "controls/tree/NodeInfo.h"

#include "CaseLabel.h"
#include "TestHelpers.h"

#include <gtest/gtest.h>

namespace {

// Length is -1 until the array is sized, and up to then even index 0 raises.
TEST(NodeInfo, NewRecordHasNoDataUntilSized)
{
    NodeInfo record;
    EXPECT_EQ(record.Length(), -1);
    EXPECT_EQ(raised([&] { record.GetData(0); }).number(), KelErrors::SubscriptOutOfRange);
    EXPECT_EQ(raised([&] { record.SetData(0, Value(1)); }).number(), KelErrors::SubscriptOutOfRange);

    // The size is the upper bound, not the count: 3 gives the four elements 0 to 3.
    record.SetNodeDataSize(3);
    EXPECT_EQ(record.Length(), 3);
    for (int i = 0; i <= 3; ++i)
        EXPECT_TRUE(record.GetData(i).isEmpty()) << i;
    // Sizing again drops what was there.
    record.SetData(1, Value(5));
    record.SetNodeDataSize(2);
    EXPECT_TRUE(record.GetData(1).isEmpty());
}

// Unlike an unsized record, a sized one ignores a wrong index silently. The final loop shows that
// the writes at -1 and 3 did not spill into elements 0 to 2.
TEST(NodeInfo, IndexesOutsideTheArrayReadEmptyAndWriteNothing)
{
    NodeInfo record;
    record.SetNodeDataSize(2);
    record.SetData(-1, Value(7));
    record.SetData(3, Value(7));
    EXPECT_TRUE(record.GetData(-1).isEmpty());
    EXPECT_TRUE(record.GetData(3).isEmpty());
    for (int i = 0; i <= 2; ++i)
        EXPECT_TRUE(record.GetData(i).isEmpty());
}

// One element value and the text that the record must show for it.
struct TextCase
{
    const char* label;
    Value element;
    QString expected;
};

class NodeInfoText : public ::testing::TestWithParam<TextCase>
{
};

// The text is read from element 2, the default text index. Only spaces count as blank, so a tab
// stays, and text that is not blank keeps its outer spaces.
TEST_P(NodeInfoText, BlankTextsShowAsStars)
{
    NodeInfo record;
    record.SetNodeDataSize(2);
    record.SetData(2, GetParam().element);
    EXPECT_EQ(record.TextValue(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, NodeInfoText,
                         ::testing::Values(TextCase{"two_spaces", Value("  "), "****"},
                                           TextCase{"empty_element", Value(), "****"},
                                           TextCase{"empty_text", Value(""), "****"},
                                           TextCase{"spaces_around_kept", Value(" a "), " a "},
                                           TextCase{"tab_is_not_blank", Value("\t"), "\t"},
                                           TextCase{"number", Value(42), "42"}),
                         CaseLabel());

// Null is not treated like Empty: Empty shows as stars, Null raises.
TEST(NodeInfo, NullTextRaises)
{
    NodeInfo record;
    record.SetNodeDataSize(2);
    record.SetData(2, Value::null());
    EXPECT_EQ(raised([&] { record.TextValue(); }).number(), KelErrors::InvalidUseOfNull);
}

// With DirectImages the index field is itself the picture number and the data stays untouched.
// Without it the field is a position in the data, 3 by default, and setting the image writes to
// that element.
TEST(NodeInfo, ImagesAreNumbersOrDataIndexes)
{
    NodeInfo record;
    record.SetNodeDataSize(4);
    record.DirectImages = true;
    record.setImageValue(5);
    EXPECT_EQ(record.ImageIndex, 5);
    EXPECT_TRUE(record.GetData(3).isEmpty());
    EXPECT_EQ(record.ImageValue(), 5);

    NodeInfo byData;
    byData.SetNodeDataSize(4);
    EXPECT_EQ(byData.ImageValue(), 0) << "an Empty element reads as 0";
    byData.setImageValue(5);
    EXPECT_EQ(byData.ImageIndex, 3);
    EXPECT_EQ(byData.GetData(3), Value(5));
    EXPECT_EQ(byData.ImageValue(), 5);
    // Element 4 is the default place of the selected image. Text that is no number raises a type
    // mismatch; 40000 is numeric but exceeds 32767, the highest 16-bit signed value, and
    // overflows.
    byData.SetData(4, Value("seven"));
    EXPECT_EQ(raised([&] { byData.SelectedImageValue(); }).number(), KelErrors::TypeMismatch);
    byData.SetData(4, Value(40000));
    EXPECT_EQ(raised([&] { byData.SelectedImageValue(); }).number(), KelErrors::Overflow);
}

TEST(NodeInfo, IdAndParentFollowTheIndexMap)
{
    NodeInfo record;
    record.SetNodeDataSize(3);
    record.SetData(0, Value(12));
    record.SetData(1, Value("FR"));
    EXPECT_EQ(record.IDValue(), Value(12));
    EXPECT_EQ(record.ParentIDValue(), Value("FR"));
    // An index of -1 means that the record has no parent ID, so the getter gives Empty although
    // element 1 still holds FR.
    record.ParentIDIndex = -1;
    EXPECT_TRUE(record.ParentIDValue().isEmpty());
    // With the ID index moved to 1, the setter overwrites FR there; element 0 is no longer the ID.
    record.IDIndex = 1;
    record.setIDValue(Value(3));
    EXPECT_EQ(record.GetData(1), Value(3));
}

// The copy carries the map, not the node's own state: level, state, node link and data stay as
// they were. The target must therefore still be sized before data is stored in it.
TEST(NodeInfo, CopyDataDefTakesTheMapOnly)
{
    NodeInfo source;
    source.LoadType = 5;
    source.IDIndex = 1;
    source.ParentIDIndex = -1;
    source.TextIndex = 1;
    source.DirectImages = true;
    source.ImageIndex = 7;
    source.SelectedImageIndex = 8;
    source.SortIndex = 2;
    source.ml_Level = 3;
    source.ml_State = 8;
    source.SetNodeDataSize(1);
    source.SetData(0, Value("x"));

    NodeInfo target;
    // A null source is accepted and leaves the defaults in place.
    target.CopyDataDef(nullptr);
    EXPECT_EQ(target.LoadType, 0);
    EXPECT_EQ(target.IDIndex, 0);

    target.CopyDataDef(&source);
    EXPECT_EQ(target.LoadType, 5);
    EXPECT_EQ(target.IDIndex, 1);
    EXPECT_EQ(target.ParentIDIndex, -1);
    EXPECT_EQ(target.TextIndex, 1);
    EXPECT_TRUE(target.DirectImages);
    EXPECT_EQ(target.ImageIndex, 7);
    EXPECT_EQ(target.SelectedImageIndex, 8);
    EXPECT_EQ(target.SortIndex, 2);
    EXPECT_EQ(target.ml_Level, 0);
    EXPECT_EQ(target.ml_State, 0);
    EXPECT_EQ(target.mo_Node, nullptr);
    EXPECT_EQ(target.Length(), -1);
}

} // namespace

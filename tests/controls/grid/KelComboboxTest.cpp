/*
 * Exercises a combo box whose entries come from an SQL request or are added by hand. Most tests
 * take a control from the shared fixture, fill it, and compare the texts shown with the items kept
 * behind them, since the two lists must stay in step. The loaded flag runs through many of them: a
 * look-up that misses on an unloaded list runs the request, while a loaded list is taken as
 * complete. Where a set-up step may raise events, the recorded ones are cleared first, so that the
 * check sees only the step under test. The last tests cover items that belong to no list, and who
 * owns and closes the database connection.
 */
#include "CaseLabel.h"
#include "ComboFixture.h"
#include "TestHelpers.h"
#include "platform/db/KelDb.h"
#include "platform/ui/MousePointer.h"

#include <QPixmap>
#include <QToolButton>

namespace {

using KelComboboxData = ComboFixture;

TEST_F(KelComboboxData, LoadFillsTheEntriesFromTheRequestWithTheirColumns)
{
    EXPECT_EQ(combo->Count(), 0);
    EXPECT_FALSE(combo->Loaded());
    ASSERT_TRUE(combo->Load());
    EXPECT_TRUE(combo->Loaded());
    EXPECT_EQ(shownTexts(), (QStringList{"Belgium", "Bulgaria", "France"}));
    EXPECT_EQ(itemTexts(), shownTexts());
    EXPECT_EQ(combo->Columns(), 3);
    // Items count from one and data elements from zero, so item 2 is Bulgaria and its element 2 is
    // the third column, the zone.
    const KelComboItem* bulgaria = combo->ComboItems(2);
    ASSERT_NE(bulgaria, nullptr);
    EXPECT_EQ(bulgaria->Key().toString(), "BG");
    EXPECT_EQ(bulgaria->GetData(2).toInt(), 2);
    // With nothing selected beforehand, a load selects nothing, not even the first entry.
    EXPECT_EQ(combo->GetIndex(), -1);
    EXPECT_EQ(combo->SelectedItem(), nullptr);
    // Loading raises nothing and leaves every counter where it was.
    EXPECT_TRUE(events.isEmpty());
    // Both depths must come back to zero. One level too many would outlast the load and affect
    // whatever the host does next.
    EXPECT_EQ(combo->EventLockDepth(), 0);
    EXPECT_FALSE(combo->EventLocked());
    EXPECT_EQ(combo->BusyDepth(), 0);
    EXPECT_EQ(MousePointer::current(), MousePointer::Default);
}

TEST_F(KelComboboxData, TwoDisplayColumnsJoinWithTheSeparatorAndTheBlankEntryIsOneSeparator)
{
    combo->setFirstBlankItem(true);
    combo->setDisplayColumnsCount(2);
    combo->setDisplayColumnsCount(0); // ignored
    combo->setDisplayColumnSeparator(QStringLiteral(" - "));
    ASSERT_TRUE(combo->Load());
    // Two display columns means elements 1 and 2; the key in element 0 is not shown. Belgium in
    // zone 1 becomes "Belgium" + " - " + "1", and the blank entry is two empty texts around the
    // same separator.
    EXPECT_EQ(shownTexts(), (QStringList{" - ", "Belgium - 1", "Bulgaria - 2", "France - 1"}));
    EXPECT_TRUE(combo->ComboItems(1)->Key().isEmpty());
    // The blank item holds its empty key and nothing else, so its display columns lie past its end
    // and read as empty.
    EXPECT_EQ(combo->ComboItems(1)->GetDataSize(), 1);

    combo->setDisplayColumnSeparator(QStringLiteral(" "));
    ASSERT_TRUE(combo->Load());
    EXPECT_EQ(combo->Combo->itemText(0), " ");
}

TEST_F(KelComboboxData, AReloadSelectsTheSameKeyAgainWithoutAnEvent)
{
    // A screen shows a record's value without running the look-up, then reloads the full list.
    combo->Clear();
    // The second argument asks for the new entry to be selected. Its lower-case key differs from
    // the table's "FR" on purpose.
    ASSERT_NE(combo->AddItem(entry({"fr", "France"}), true), nullptr);
    EXPECT_EQ(combo->Count(), 1);
    EXPECT_EQ(selectedKey(), "fr");
    ASSERT_TRUE(combo->Load());
    // Three and not four: the load replaces the entry added by hand, and the selection is then
    // found again by key in any case. The selected key reads "FR" because it now comes from the
    // new row.
    EXPECT_EQ(combo->Count(), 3);
    EXPECT_EQ(selectedKey(), "FR");
    EXPECT_EQ(combo->Text(), "France");
    EXPECT_TRUE(events.isEmpty());
}

// The selection is carried over a load by its key, and the blank entry has an empty one. The index
// therefore goes from 0 to -1, although a blank entry is there again after the load.
TEST_F(KelComboboxData, TheBlankFirstEntryIsNotSelectedAgainAfterALoad)
{
    combo->setFirstBlankItem(true);
    ASSERT_TRUE(combo->Load());
    combo->setSelectedItem(combo->ComboItems(1));
    EXPECT_EQ(combo->GetIndex(), 0);
    ASSERT_TRUE(combo->Load());
    EXPECT_EQ(combo->GetIndex(), -1);
    EXPECT_EQ(combo->SelectedItem(), nullptr);
}

TEST_F(KelComboboxData, SettingTheRequestKeepsTheEntriesUntilTheNextLoad)
{
    ASSERT_TRUE(combo->Load());
    combo->setRequest(QStringLiteral("SELECT Cty_Code, Cty_Name FROM Country WHERE Cty_Zone = 2"));
    EXPECT_EQ(combo->Count(), 3);
    // A new request only marks the list as not loaded. The old entries stay on show, while the
    // column count already drops from three to two before the new query runs.
    EXPECT_FALSE(combo->Loaded());
    EXPECT_EQ(combo->Columns(), 2);
    ASSERT_TRUE(combo->Load());
    EXPECT_EQ(shownTexts(), (QStringList{"Bulgaria"}));
}

TEST_F(KelComboboxData, AFailedQueryLeavesAnEmptyLoadedList)
{
    ASSERT_TRUE(combo->Load());
    combo->setRequest(QStringLiteral("SELECT Nothing FROM No_Such_Table"));
    EXPECT_FALSE(combo->Load());
    EXPECT_EQ(combo->Count(), 0);
    // A failed query still counts as loaded, although Load returned false. The three old entries
    // are gone, and look-ups that load only an unloaded list will not run the failing request
    // again.
    EXPECT_TRUE(combo->Loaded());
    // The failure path must undo the busy state, the event lock and the pointer just as the
    // successful one does.
    EXPECT_EQ(combo->BusyDepth(), 0);
    EXPECT_EQ(combo->EventLockDepth(), 0);
    EXPECT_EQ(MousePointer::current(), MousePointer::Default);
    // Nothing to load from, or no visible column: false and nothing changes.
    combo->setRequest(QString());
    EXPECT_FALSE(combo->Load());
    // Setting the request cleared the flag, and a load that is refused before any query does not
    // set it, unlike the failed query above.
    EXPECT_FALSE(combo->Loaded());
}

TEST_F(KelComboboxData, ItemsAndPositionsCountFromOneAndIndexesFromZero)
{
    ASSERT_TRUE(combo->Load());
    // With three entries the valid positions are 1 to 3. Both neighbours, 0 and 4, give null here
    // and false when deleting.
    EXPECT_EQ(combo->ComboItems(0), nullptr);
    EXPECT_EQ(combo->ComboItems(4), nullptr);
    EXPECT_NE(combo->ComboItems(3), nullptr);
    EXPECT_FALSE(combo->DeleteItemIndex(0));
    EXPECT_FALSE(combo->DeleteItemIndex(4));
    EXPECT_TRUE(combo->SearchItem(Value("bg")));
    // Bulgaria is index 1 but item 2. Code that passes one numbering to the other is off by one.
    EXPECT_EQ(combo->GetIndex(), 1);
    EXPECT_EQ(combo->SelectedItem(), combo->ComboItems(2));
}

TEST_F(KelComboboxData, DeletingEntriesKeepsItemsAndEntriesInStep)
{
    ASSERT_TRUE(combo->Load());
    ASSERT_TRUE(combo->SearchItem(Value("FR")));
    // Drops whatever the search reported, so that the later checks see events from the deletions
    // only.
    events.clear();
    // An entry before the selected one: the selection stays on France, unreported.
    EXPECT_TRUE(combo->DeleteItemIndex(1));
    EXPECT_EQ(itemTexts(), shownTexts());
    // Removing Belgium moves France from index 2 to index 1. The selection has to follow the item,
    // because keeping the old index would point past the end of the list.
    EXPECT_EQ(selectedKey(), "FR");
    EXPECT_TRUE(events.isEmpty());
    // The selected entry: nothing is selected afterwards, and the inner list reports that once.
    EXPECT_TRUE(combo->DeleteItemKey(Value("fr")));
    EXPECT_EQ(shownTexts(), (QStringList{"Bulgaria"}));
    EXPECT_EQ(itemTexts(), shownTexts());
    EXPECT_EQ(combo->SelectedItem(), nullptr);
    EXPECT_EQ(combo->Text(), "");
    EXPECT_EQ(events, (QStringList{"ItemSelected"}));
    // A key that is not in the list is reported by the return value and raises no error.
    EXPECT_FALSE(combo->DeleteItemKey(Value("XX")));
}

// One search and its outcome on the loaded list of Belgium (BE, zone 1), Bulgaria (BG, zone 2) and
// France (FR, zone 1).
struct SearchCase
{
    const char* label;
    Value value;
    // Either a column name, matched in any case, or an index from zero.
    Value column;
    // Index from zero of the entry to select when nothing matches; -1 stands for no default.
    int defaultIndex;
    // When false the search only answers whether the value is there and leaves the selection
    // alone.
    bool select;
    // The expected return value. It tells of a match only, so it stays false when the default
    // entry gets selected.
    bool found;
    const char* selectedAfter; // starting from Belgium selected
};

class KelComboboxSearch : public ComboFixture, public ::testing::WithParamInterface<SearchCase>
{
};

TEST_P(KelComboboxSearch, FindsByColumnInAnyCase)
{
    const SearchCase& c = GetParam();
    ASSERT_TRUE(combo->Load());
    // Starting from a selected entry tells the two outcomes of a miss apart: "BE" means the
    // selection was left, "(none)" means it was cleared.
    ASSERT_TRUE(combo->SearchItem(Value("BE")));
    EXPECT_EQ(combo->SearchItem(c.value, c.column, c.defaultIndex, c.select), c.found);
    EXPECT_EQ(selectedKey(), c.selectedAfter);
}

// A value that no entry holds moves the selection to the default: index 2 is France, while 3 is
// past the end and selects nothing. An unknown column, index 3 in a result of columns 0 to 2, or a
// null value leaves Belgium selected. The last argument builds the test names, which GoogleTest
// needs to be unique within the suite.
INSTANTIATE_TEST_SUITE_P(
    Cases, KelComboboxSearch,
    ::testing::Values(
        SearchCase{"KeyInOtherCase", Value("fr"), Value(0), -1, true, true, "FR"},
        SearchCase{"ColumnByName", Value(2), Value("cty_zone"), -1, true, true, "BG"},
        SearchCase{"ColumnByIndex", Value("bulgaria"), Value(1), -1, true, true, "BG"},
        SearchCase{"NoMatchSelectsTheDefault", Value("XX"), Value(0), 2, true, false, "FR"},
        SearchCase{"DefaultPastTheEndSelectsNothing", Value("XX"), Value(0), 3, true, false, "(none)"},
        SearchCase{"NoMatchWithoutDefault", Value("XX"), Value(0), -1, true, false, "(none)"},
        SearchCase{"WithoutSelecting", Value("FR"), Value(0), -1, false, true, "BE"},
        SearchCase{"UnknownColumnChangesNothing", Value("FR"), Value("No_Column"), 0, true, false, "BE"},
        SearchCase{"ColumnPastTheResult", Value("FR"), Value(3), 0, true, false, "BE"},
        SearchCase{"NullValueChangesNothing", Value::null(), Value(0), 0, true, false, "BE"}),
    CaseLabel());

// What limits a search is the control's column count and not the item's length. The item added
// here has three elements, yet with a count of two only indexes 0 and 1 can be searched.
TEST_F(KelComboboxData, BeforeAnyLoadOnlyTheFirstTwoColumnsAreUsable)
{
    combo->AddItem(entry({"BG", "Bulgaria", 2}));
    EXPECT_FALSE(combo->SearchItem(Value(2), Value("Cty_Zone")));
    EXPECT_FALSE(combo->SearchItem(Value(2), Value(2)));
    EXPECT_TRUE(combo->SearchItem(Value("Bulgaria"), Value(1)));
    EXPECT_FALSE(combo->Loaded());
    // Names given by the host make their columns usable.
    combo->InitColumnNames(entry({"Code", "Name", "Zone"}));
    EXPECT_TRUE(combo->SearchItem(Value(2), Value("zone")));
    // Setting the count drops the names given before. Index 2 is then within the five columns and
    // works, while "zone" no longer finds its column.
    combo->setColumns(5);
    EXPECT_EQ(combo->Columns(), 5);
    EXPECT_FALSE(combo->SearchItem(Value(2), Value("zone")));
    EXPECT_TRUE(combo->SearchItem(Value(2), Value(2)));
}

TEST_F(KelComboboxData, GetItemDataLoadsTheListOnceWhenTheKeyIsNotThere)
{
    // Starts from an empty list marked as not loaded, which is the state in which a missing key
    // triggers a load.
    combo->Clear();
    combo->AddItem(entry({"BE", "Belgium"}), true);
    // Keys match in any case, as the database matches them.
    EXPECT_EQ(combo->GetItemData(Value("be"), Value(1)).toString(), "Belgium");
    EXPECT_FALSE(combo->Loaded());
    // France is not among the entries, so the request runs and the key is looked up again. The
    // full list replaces the single entry, which is why the count is 3.
    EXPECT_EQ(combo->GetItemData(Value("fr"), Value(1)).toString(), "France");
    EXPECT_TRUE(combo->Loaded());
    EXPECT_EQ(combo->Count(), 3);
    // The load inside the look-up keeps the selection, so asking for one entry's data does not
    // disturb what the user has chosen.
    EXPECT_EQ(selectedKey(), "BE");
    // Once loaded, a missing key gives Empty without another query.
    emptyTable();
    // The table is empty by now, so another query would leave no entries. The count of 3 in the
    // next line shows that none ran.
    EXPECT_TRUE(combo->GetItemData(Value("XX"), Value(1)).isEmpty());
    EXPECT_EQ(combo->Count(), 3);
    EXPECT_TRUE(combo->GetItemData(Value("FR"), Value("No_Column")).isEmpty());
    EXPECT_TRUE(events.isEmpty());
}

TEST_F(KelComboboxData, SelectingAnItemTakesThatObjectOnlyAndRaisesNothing)
{
    ASSERT_TRUE(combo->Load());
    combo->setSelectedItem(combo->ComboItems(3));
    EXPECT_EQ(selectedKey(), "FR");
    // A second control, used to make an item with the same key and text that belongs to another
    // list.
    KelCombobox stranger;
    stranger.Load_Q_Com();
    KelComboItem* twin = stranger.AddItem(entry({"FR", "France"}));
    ASSERT_NE(twin, nullptr);
    // Items are compared as objects and not by key. An item of another list clears the selection
    // instead of picking the France of this one.
    combo->setSelectedItem(twin);
    EXPECT_EQ(combo->SelectedItem(), nullptr);
    combo->setSelectedItem(combo->ComboItems(1));
    combo->setSelectedItem(nullptr);
    EXPECT_EQ(combo->SelectedItem(), nullptr);
    EXPECT_EQ(combo->Text(), "");
    EXPECT_TRUE(events.isEmpty());
}

TEST_F(KelComboboxData, ClearEmptiesTheListAndTheNextNeedLoadsAgain)
{
    ASSERT_TRUE(combo->Load());
    ASSERT_TRUE(combo->SearchItem(Value("BE")));
    events.clear();
    combo->Clear();
    EXPECT_EQ(combo->Count(), 0);
    EXPECT_FALSE(combo->Loaded());
    EXPECT_EQ(combo->SelectedItem(), nullptr);
    // Clearing drops the selected entry silently, whereas deleting the selected entry raises
    // ItemSelected.
    EXPECT_TRUE(events.isEmpty());
    // Clear also reset the loaded flag, so this look-up misses in the empty list, runs the request
    // and finds Bulgaria.
    EXPECT_EQ(combo->GetItemData(Value("BG"), Value(1)).toString(), "Bulgaria");
}

// While the list is locked its text follows the selection, so typed text is refused and losing the
// selection empties it. Unlocked, the text belongs to the user and outlives a search that selects
// nothing.
TEST_F(KelComboboxData, ALockedListRefusesText)
{
    EXPECT_TRUE(combo->Locked());
    combo->setText(QStringLiteral("typed"));
    EXPECT_EQ(combo->Text(), "");
    combo->setLocked(false);
    ASSERT_TRUE(combo->Load());
    combo->setText(QStringLiteral("typed"));
    EXPECT_EQ(combo->Text(), "typed");
    // Unlocked, a selection of nothing leaves the user's text.
    EXPECT_FALSE(combo->SearchItem(Value("XX")));
    EXPECT_EQ(combo->Text(), "typed");
}

// The reset includes the request, so a host has to call Load_Q_Com first and set its request and
// display options afterwards. The column count also falls back, from the three just loaded to two.
TEST_F(KelComboboxData, LoadQComResetsTheListAndItsSettings)
{
    combo->setDisplayColumnsCount(2);
    combo->setDisplayColumnSeparator(QStringLiteral("|"));
    combo->setLocked(false);
    ASSERT_TRUE(combo->Load());
    combo->Load_Q_Com();
    EXPECT_EQ(combo->Count(), 0);
    EXPECT_EQ(combo->Request(), "");
    EXPECT_EQ(combo->DisplayColumnsCount(), 1);
    EXPECT_EQ(combo->DisplayColumnSeparator(), " ");
    EXPECT_TRUE(combo->Locked());
    EXPECT_EQ(combo->Columns(), 2);
    EXPECT_FALSE(combo->Loaded());
}

TEST_F(KelComboboxData, EnabledSetsTheListAndTheButtonTogether)
{
    combo->setEnabled(false);
    EXPECT_FALSE(combo->Enabled());
    EXPECT_FALSE(combo->cmd_Combo->isEnabled());
    combo->setEnabled(true);
    EXPECT_TRUE(combo->Enabled());
    EXPECT_TRUE(combo->cmd_Combo->isEnabled());
}

// ---- items ---------------------------------------------------------------------------------------

TEST(KelComboItemData, ElementsPastTheEndAreIgnoredAndBelowZeroRaise)
{
    KelComboItem item;
    EXPECT_EQ(item.GetDataSize(), 0);
    EXPECT_TRUE(item.GetData(3).isEmpty());
    // Writing does not create the array; SetDataSize must come first or the value is dropped.
    item.SetData(0, Value("lost")); // no array yet
    EXPECT_TRUE(item.Key().isEmpty());
    item.SetDataSize(0);
    EXPECT_EQ(item.GetDataSize(), 0);
    item.SetDataSize(3);
    item.SetData(0, Value(7));
    // The array does not grow to fit: with size 3 the valid indexes are 0 to 2, and element 5 is
    // ignored on writing and empty on reading.
    item.SetData(5, Value("past the end"));
    EXPECT_EQ(item.GetDataSize(), 3);
    EXPECT_EQ(item.Key().toInt(), 7);
    EXPECT_TRUE(item.GetData(5).isEmpty());
    EXPECT_EQ(raised([&] { item.GetData(-1); }).number(), KelErrors::SubscriptOutOfRange);
    EXPECT_EQ(raised([&] { item.SetData(-1, Value(1)); }).number(), KelErrors::SubscriptOutOfRange);
    // A new size drops the earlier values.
    item.SetDataSize(2);
    // Element 0 would still fit in the new size, yet its 7 is gone: resizing starts from empty
    // elements.
    EXPECT_TRUE(item.Key().isEmpty());
}

TEST(KelComboItemData, ImageIsElementTwoAsAWholeNumber)
{
    KelComboItem item;
    EXPECT_EQ(item.Image(), 0);
    item.SetDataSize(3);
    item.setImage(4);
    EXPECT_EQ(item.Image(), 4);
    // Image reads the element as a whole number and raises on text with words in it. The static
    // leadingNumber is the lenient form: it skips the blank in front, takes the digits, and gives
    // 0 when there are none.
    item.SetData(2, Value("12 boxes"));
    EXPECT_EQ(raised([&] { item.Image(); }).number(), KelErrors::TypeMismatch);
    EXPECT_EQ(KelComboItem::leadingNumber(QStringLiteral(" 12 boxes")), 12);
    EXPECT_EQ(KelComboItem::leadingNumber(QStringLiteral("boxes")), 0);
}

TEST_F(KelComboboxData, AShownItemKeepsItsEntryInStepAndNullReadsAsEmptyText)
{
    combo->setDisplayColumnsCount(2);
    KelComboItem* item = combo->AddItem(entry({"X", "Left", Value::null()}));
    ASSERT_NE(item, nullptr);
    // The first entry of an empty list is not selected unless asked for.
    EXPECT_EQ(combo->GetIndex(), -1);
    EXPECT_TRUE(events.isEmpty());
    // The null in element 2 reads as empty text, but the separator is still added, hence the space
    // at the end.
    EXPECT_EQ(item->DisplayText(), "Left ");
    // Replaces element 1 only. The second display column is joined on behind it, as the entry's
    // text shows once element 2 is set.
    item->setDisplayText(QStringLiteral("Changed"));
    item->SetData(2, Value("right"));
    EXPECT_EQ(combo->Combo->itemText(0), "Changed right");
    // The key is not shown: changing it leaves the entry as it is.
    item->SetData(0, Value("Y"));
    EXPECT_EQ(combo->Combo->itemText(0), "Changed right");
    // A single value is a row of one element.
    KelComboItem* single = combo->AddItem(Value(42));
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(single->GetDataSize(), 1);
    EXPECT_EQ(single->Key().toInt(), 42);
    // The value 42 is the key, so both display columns are empty and only the separator between
    // them remains.
    EXPECT_EQ(combo->Combo->itemText(1), " ");
}

TEST_F(KelComboboxData, PicturesComeFromTheImageListByElementTwo)
{
    QPixmap red(8, 8);
    red.fill(Qt::red);
    QPixmap blue(8, 8);
    blue.fill(Qt::blue);
    // The control keeps the address of this list, as ImageList shows, so the list has to live as
    // long as the control uses it.
    const QList<QIcon> pictures{QIcon(red), QIcon(blue)};
    combo->setDisplayColumnsCount(2);
    combo->AddItem(entry({"A", "Before", 1}));
    // Set after the first entry on purpose. Entry 0 asks for picture 1 but stays without one,
    // since setting the list does not go back over existing entries.
    combo->setImageList(&pictures);
    EXPECT_EQ(combo->ImageList(), &pictures);
    KelComboItem* boxes = combo->AddItem(entry({"B", "Boxes", 2}));
    // A word in the second display column shows no picture, and the entry is still added.
    KelComboItem* words = combo->AddItem(entry({"C", "Crates", "many"}));
    ASSERT_NE(boxes, nullptr);
    ASSERT_NE(words, nullptr);
    EXPECT_TRUE(combo->Combo->itemIcon(0).isNull());
    EXPECT_FALSE(combo->Combo->itemIcon(1).isNull());
    EXPECT_TRUE(combo->Combo->itemIcon(2).isNull());
    EXPECT_EQ(itemTexts(), shownTexts());
    EXPECT_EQ(combo->Combo->itemText(2), "Crates many");
    // Changing element 2 changes the picture.
    boxes->setImage(1);
    // Icons have no comparison of their own, so one pixel of the plain-coloured picture stands for
    // the whole.
    EXPECT_EQ(combo->Combo->itemIcon(1).pixmap(8, 8).toImage().pixel(0, 0), red.toImage().pixel(0, 0));
    // The entry's picture uses the leading number, so "2 more" shows picture 2, where reading
    // Image from such text raises a type mismatch.
    words->SetData(2, Value("2 more"));
    EXPECT_FALSE(combo->Combo->itemIcon(2).isNull());
}

// ---- own connection --------------------------------------------------------------------------

TEST(KelComboboxConnection, TheConnectStringTakesItsPartsAsGiven)
{
    const QString sep = QStringLiteral("\u00AE\u00A9");
    KelCombobox combo;
    combo.setConnectString(QStringList{"srv", "db", "usr", "pw"}.join(sep));
    // The fifth part was not given and keeps its initial value.
    EXPECT_EQ(combo.ConnectionParts(), (QStringList{"srv", "db", "usr", "pw", "KelCombobox"}));
    combo.setConnectString(QStringList{"srv2", "db2"}.join(sep));
    // A shorter string replaces only the parts it has: the first two change, the user and password
    // stay.
    EXPECT_EQ(combo.ConnectionParts(), (QStringList{"srv2", "db2", "usr", "pw", "KelCombobox"}));
    combo.setConnectString(QStringList{"s", "d", "u", "p", "app", "more"}.join(sep));
    // Everything behind the fourth separator belongs to the fifth part, further separators
    // included.
    EXPECT_EQ(combo.ConnectionParts().at(4), QStringList({"app", "more"}).join(sep));
    combo.setConnectString(QString());
    // An empty string is not treated as a short one: it empties the first four parts and leaves
    // the fifth.
    EXPECT_EQ(combo.ConnectionParts(), (QStringList{"", "", "", "", QStringList({"app", "more"}).join(sep)}));
    // Setting the string only stores the parts; no connection is opened until one is needed.
    EXPECT_FALSE(combo.OwnConnection());
}

TEST(KelComboboxConnection, AnOwnConnectionIsMadeOnAnObjectOfItsOwnAndOnlyThatIsClosed)
{
    TestDatabase database(countryTable());
    ASSERT_TRUE(database.isReady());
    KelDb hostDb; // the host's object, not connected yet
    // Declared after the host's object and so destroyed before it, which keeps the pointer passed
    // below valid for the control's whole life.
    KelCombobox combo;
    combo.setKelDb(&hostDb);
    combo.Load_Q_Com();
    combo.setRequest(CountryRequest);
    combo.setConnectString(
        QStringList{database.server(), database.database(), TestDatabase::user(), TestDatabase::password()}
            .join(QStringLiteral("\u00AE\u00A9")));
    // The object at hand is not connected but a connect string is set, so the control makes its
    // own object and connects that one, leaving the host's as it was.
    ASSERT_TRUE(combo.Load());
    EXPECT_EQ(combo.Count(), 3);
    EXPECT_TRUE(combo.OwnConnection());
    ASSERT_NE(combo.KelDb(), &hostDb);
    EXPECT_TRUE(combo.Connected());
    // From now on the host's object is not taken.
    ASSERT_TRUE(database.connect(hostDb));
    combo.setKelDb(&hostDb);
    EXPECT_NE(combo.KelDb(), &hostDb);
    combo.Unload_Q_Com();
    // Unloading closes and gives up the control's own object, while the host's connection, opened
    // in the meantime, stays open.
    EXPECT_EQ(combo.KelDb(), nullptr);
    EXPECT_TRUE(hostDb.IsConnected());
}

TEST(KelComboboxConnection, WithoutAConnectStringTheHostsObjectIsAwaitedAndNeverClosed)
{
    TestDatabase database(countryTable());
    ASSERT_TRUE(database.isReady());
    KelDb hostDb;
    KelCombobox combo;
    combo.setKelDb(&hostDb);
    combo.Load_Q_Com();
    combo.setRequest(CountryRequest);
    EXPECT_FALSE(combo.Load());
    // A load without a connection does not count as loaded, so the list can still be filled once
    // the host has connected.
    EXPECT_FALSE(combo.Loaded());
    EXPECT_FALSE(combo.OwnConnection());
    // The host connects its object later: the control takes it and loads.
    ASSERT_TRUE(database.connect(hostDb));
    // The same object is handed over a second time, now that it is connected, and this time the
    // load can use it.
    combo.setKelDb(&hostDb);
    ASSERT_TRUE(combo.Load());
    EXPECT_EQ(combo.Count(), 3);
    combo.Unload_Q_Com();
    EXPECT_TRUE(hostDb.IsConnected());
}

} // namespace

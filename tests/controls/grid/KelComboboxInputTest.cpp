/*
 * Drives the combo box as a user does, with clicks and key presses, and checks the selection, the
 * state of the list and the exact order of the events raised. The tests share a clock that they
 * move by hand, because the time between two keys decides whether the second one continues a
 * search. Where only one action's events matter, the recorded list is cleared just before that
 * action. The entries used are Belgium, Bulgaria and France, in that order.
 */
#include "ComboFixture.h"
#include "controls/grid/KelComboboxClock.h"

#include <QFontMetrics>
#include <QToolButton>

namespace {

class KelComboboxInput : public ComboFixture
{
protected:
    void openByButton() { QTest::mouseClick(combo->cmd_Combo, Qt::LeftButton); }

    // Keys reach the inner list while it is closed and the opened list's view while it is open.
    QWidget* keyTarget() const
    {
        // The cast gives both branches one type; the two widget classes have no common pointer
        // type that the conditional operator would find by itself.
        return combo->IsDroppedDown() ? static_cast<QWidget*>(combo->Combo->view()) : combo->Combo;
    }
    // The target is looked up for each key, since the first letter opens the list and the next one
    // must go to its view.
    void type(char key) { QTest::keyClick(keyTarget(), key); }
    void press(Qt::Key key) { QTest::keyClick(keyTarget(), key); }

    // Pending events are run so that the list is really closed before the next key picks its
    // target.
    void closeList()
    {
        combo->Combo->hidePopup();
        QApplication::processEvents();
    }

    KelComboboxClock::Manual clock{QDateTime(QDate(2024, 3, 1), QTime(10, 0))};
};

// The list is filled only when it is first opened. The lock depth must be back at 0 afterwards, or
// later events would stay suppressed.
TEST_F(KelComboboxInput, TheFirstDropDownLoadsTheList)
{
    EXPECT_EQ(combo->Count(), 0);
    openByButton();
    EXPECT_TRUE(combo->IsDroppedDown());
    EXPECT_EQ(combo->Count(), 3);
    EXPECT_EQ(events, (QStringList{"BeforeDropDown", "DropDown"}));
    EXPECT_EQ(combo->EventLockDepth(), 0);
}

TEST_F(KelComboboxInput, OpeningALoadedListRunsNoQuery)
{
    ASSERT_TRUE(combo->Load());
    // With the table emptied, a second query would leave no entries, so the count of 3 shows that
    // the loaded ones were kept.
    emptyTable();
    openByButton();
    EXPECT_TRUE(combo->IsDroppedDown());
    EXPECT_EQ(combo->Count(), 3);
    EXPECT_EQ(events, (QStringList{"BeforeDropDown", "DropDown"}));
}

TEST_F(KelComboboxInput, AHostMayChangeTheRequestBeforeTheListLoads)
{
    // The handler runs before the query, so the list that opens already follows the new request
    // and Bulgaria is missing from it.
    QObject::connect(combo, &KelCombobox::ComboBeforeDropDown, host.get(), [this] {
        combo->setRequest(QStringLiteral("SELECT Cty_Code, Cty_Name FROM Country WHERE Cty_Zone = 1 "
                                         "ORDER BY Cty_Name"));
    });
    openByButton();
    EXPECT_EQ(shownTexts(), (QStringList{"Belgium", "France"}));
}

TEST_F(KelComboboxInput, TheDropDownReselectsTheRecordsValueWithoutAnEvent)
{
    combo->Clear();
    // The second argument selects the entry. Opening then replaces this single entry by the full
    // list, and the selection has to be found again by its key.
    combo->AddItem(entry({"FR", "France"}), true);
    openByButton();
    EXPECT_EQ(combo->Count(), 3);
    EXPECT_EQ(selectedKey(), "FR");
    EXPECT_FALSE(events.contains("ItemSelected"));
}

TEST_F(KelComboboxInput, TypeAheadSearchesTheTextsAndStartsAgainAfterAPause)
{
    type('b');
    EXPECT_EQ(selectedKey(), "BE");
    EXPECT_TRUE(combo->IsDroppedDown());
    // The key press loads the list before it searches, then the list opens.
    EXPECT_EQ(events, (QStringList{"BeforeDropDown", "ItemSelected", "BeforeDropDown", "DropDown"}));
    events.clear();
    // Half a second is within the pause, so the search text grows to "bu". The capital U also
    // shows that case does not matter.
    clock.advance(0.5);
    type('U');
    EXPECT_EQ(selectedKey(), "BG");
    // The list is open already, so this key raises no second DropDown.
    EXPECT_EQ(events, (QStringList{"BeforeDropDown", "ItemSelected"}));
    // A search is one second's typing: "buf" would find nothing.
    clock.advance(2.0);
    type('f');
    EXPECT_EQ(selectedKey(), "FR");
    EXPECT_EQ(combo->Text(), "France");
    // The key never reaches the text field.
    EXPECT_EQ(combo->Combo->lineEdit()->text(), "France");
}

// The pause is time that passed, not a difference of times of day: a key the next day at an
// earlier hour starts a new search, and half a second over midnight goes on with the old one.
TEST_F(KelComboboxInput, ThePauseIsTheTimeThatPassed)
{
    clock.set(QDateTime(QDate(2024, 3, 1), QTime(23, 0)));
    type('b');
    ASSERT_EQ(selectedKey(), "BE");
    // By the time of day this is an hour earlier than the first key, by the date 23 hours later. A
    // difference of hours alone would be negative and would continue the old search with "bf".
    clock.set(QDateTime(QDate(2024, 3, 2), QTime(22, 0)));
    type('f');
    EXPECT_EQ(selectedKey(), "FR");

    // Half a second after 23:59:59.8 is 00:00:00.3 on the next day, and the two letters must still
    // join to "bu".
    clock.set(QDateTime(QDate(2024, 3, 2), QTime(23, 59, 59, 800)));
    type('b');
    clock.advance(0.5);
    type('u');
    EXPECT_EQ(selectedKey(), "BG");
}

TEST_F(KelComboboxInput, EnterStartsTheSearchAgainWithoutSelectingOrOpening)
{
    type('b');
    clock.advance(0.2);
    type('u');
    ASSERT_EQ(selectedKey(), "BG");
    // With the list open, Enter would go to its view. Closed, it reaches the control, whose
    // handling is what this test checks.
    closeList();
    events.clear();
    clock.advance(0.2);
    press(Qt::Key_Return);
    EXPECT_EQ(selectedKey(), "BG");
    EXPECT_FALSE(combo->IsDroppedDown());
    EXPECT_EQ(events, (QStringList{"BeforeDropDown"}));
    clock.advance(0.2);
    // Only 0.4 seconds have passed since the u, so without the Enter the search would be "buf" and
    // find nothing.
    type('f');
    EXPECT_EQ(selectedKey(), "FR");
}

TEST_F(KelComboboxInput, BackspaceSearchesForTheShorterText)
{
    type('b');
    clock.advance(0.2);
    type('u');
    ASSERT_EQ(selectedKey(), "BG");
    clock.advance(0.2);
    // Takes the search text from "bu" back to "b", which Belgium matches first.
    press(Qt::Key_Backspace);
    EXPECT_EQ(selectedKey(), "BE");
    // Down to nothing, the empty text matches the first entry.
    combo->SearchItem(Value("FR"));
    clock.advance(0.2);
    press(Qt::Key_Backspace);
    EXPECT_EQ(selectedKey(), "BE");
    events.clear();
    clock.advance(0.2);
    // With nothing left to remove, the key still raises BeforeDropDown but selects no entry.
    press(Qt::Key_Backspace);
    EXPECT_EQ(events, (QStringList{"BeforeDropDown"}));
}

TEST_F(KelComboboxInput, APrefixNoEntryBeginsWithOnlyOpensTheList)
{
    // The prefix goes in front of what is typed, so the search is for a blank followed by b.
    combo->setSearchPrefix(QStringLiteral(" "));
    type('b');
    EXPECT_EQ(combo->SelectedItem(), nullptr);
    EXPECT_TRUE(combo->IsDroppedDown());
    EXPECT_FALSE(events.contains("ItemSelected"));
}

// Unlocked, the keys go into the text field and search nothing. BeforeDropDown still comes once
// for each key, so a handler of it must not take it as a sign that the list will open.
TEST_F(KelComboboxInput, AnUnlockedListTakesTypedText)
{
    combo->setLocked(false);
    combo->SetFocus();
    QTest::keyClicks(combo->Combo, QStringLiteral("xy"));
    EXPECT_EQ(combo->Text(), "xy");
    EXPECT_FALSE(combo->IsDroppedDown());
    EXPECT_FALSE(combo->Loaded());
    EXPECT_EQ(events, (QStringList{"BeforeDropDown", "BeforeDropDown"}));
}

TEST_F(KelComboboxInput, APickFromTheOpenListIsReportedOnce)
{
    openByButton();
    events.clear();
    QAbstractItemView* view = combo->Combo->view();
    // Row 1 of the view is Bulgaria. The point is in viewport coordinates, so the clicks below go
    // to the viewport and not to the view.
    const QPoint bulgaria = view->visualRect(view->model()->index(1, 0)).center();
    QTest::mouseMove(view->viewport(), bulgaria);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, bulgaria);
    EXPECT_FALSE(combo->IsDroppedDown());
    EXPECT_EQ(selectedKey(), "BG");
    EXPECT_EQ(events, (QStringList{"ItemSelected"}));
    // The pick is the accepted choice: it stays when the focus leaves.
    QTest::keyClick(combo->Combo, Qt::Key_Tab);
    EXPECT_EQ(selectedKey(), "BG");
}

TEST_F(KelComboboxInput, ArrowKeysMoveTheSelectionAndReportIt)
{
    ASSERT_TRUE(combo->Load());
    combo->SearchItem(Value("BE"));
    events.clear();
    combo->SetFocus();
    // The list stays closed, and the key moves one entry on from Belgium.
    QTest::keyClick(combo->Combo, Qt::Key_Down);
    EXPECT_EQ(selectedKey(), "BG");
    EXPECT_EQ(events, (QStringList{"ItemSelected"}));
}

TEST_F(KelComboboxInput, ACancelledValidationKeepsTheFocus)
{
    int validations = 0;
    bool cancel = true;
    // The handler answers through the reference. Setting it to true holds the focus, and each new
    // attempt to leave asks again.
    QObject::connect(combo, &KelCombobox::ComboValidate, host.get(), [&](bool& Cancel) {
        ++validations;
        Cancel = cancel;
    });
    combo->SetFocus();
    ASSERT_EQ(QApplication::focusWidget(), combo->Combo);
    QTest::keyClick(combo->Combo, Qt::Key_Tab);
    EXPECT_EQ(validations, 1);
    EXPECT_EQ(QApplication::focusWidget(), combo->Combo);
    EXPECT_FALSE(other->hasFocus());
    cancel = false;
    QTest::keyClick(combo->Combo, Qt::Key_Tab);
    EXPECT_EQ(validations, 2);
    EXPECT_TRUE(other->hasFocus());
}

TEST_F(KelComboboxInput, LeavingTheControlUndoesASelectionItNeverAccepted)
{
    ASSERT_TRUE(combo->Load());
    // This choice made in code counts as accepted and is the one the control must return to.
    combo->SearchItem(Value("BE"));
    // While the list opens the control's events are locked: a change that arrives then, as a
    // click let through by the pending events would, is not accepted.
    QObject::connect(combo, &KelCombobox::ComboDropDown, host.get(),
                     [this] { combo->Combo->setCurrentIndex(2); });
    openByButton();
    closeList();
    EXPECT_EQ(selectedKey(), "FR");
    events.clear();
    combo->SetFocus();
    QTest::keyClick(combo->Combo, Qt::Key_Tab);
    EXPECT_TRUE(other->hasFocus());
    EXPECT_EQ(selectedKey(), "BE");
    // Going back to the accepted entry is silent, so a host hears of neither the change nor its
    // undoing.
    EXPECT_TRUE(events.isEmpty());
}

TEST_F(KelComboboxInput, TheControlIsAsTallAsItsListWithTheButtonOverTheArrow)
{
    const int listHeight = combo->Combo->sizeHint().height();
    EXPECT_EQ(combo->height(), listHeight);
    // A height from outside does not last: the control goes back to the height its list box asks
    // for.
    combo->resize(combo->width(), listHeight * 3);
    EXPECT_EQ(combo->height(), listHeight);
    // At 15 twips to a pixel, 3000 twips are the 200 pixels here, and the button's left edge of
    // 2720.1 twips becomes 181.
    EXPECT_EQ(combo->Combo->geometry(), QRect(0, 0, 200, listHeight));
    // 3000 twips wide: the button's left is 3000 - 250 - 29.9 twips, its top 29.9.
    EXPECT_EQ(combo->cmd_Combo->geometry(), QRect(181, 2, 17, 19));
}

// Screens place combo boxes in twips, make them as elements of run-time arrays and tag them: the
// container's members the grid has. The height still follows the list box.
TEST_F(KelComboboxInput, PlacedInTwipsAsAnIndexedTaggedElement)
{
    float left = 1200, top = 600, width = 4500, height = 2000;
    // 1200 and 600 twips are 80 and 40 pixels. The height of 2000 is passed over in favour of the
    // list box's own.
    combo->Move(left, top, width, height);
    EXPECT_EQ(combo->geometry().topLeft(), QPoint(80, 40));
    EXPECT_FLOAT_EQ(combo->Left(), 1200);
    EXPECT_FLOAT_EQ(combo->Top(), 600);
    EXPECT_FLOAT_EQ(combo->Width(), 4500);
    EXPECT_EQ(combo->height(), combo->Combo->sizeHint().height());
    EXPECT_FLOAT_EQ(combo->Height(), float(Twips::fromPixelsY(combo->height())));
    combo->setLeft(300);
    combo->setTop(1500);
    combo->setWidth(3000);
    EXPECT_EQ(combo->geometry().topLeft(), QPoint(20, 100));
    EXPECT_EQ(combo->width(), 200);
    // The inner list box must follow the control's width, 3000 / 15 = 200 pixels.
    EXPECT_EQ(combo->Combo->width(), 200);

    // An index of -1 means that the control is no element of an array.
    EXPECT_EQ(combo->Index(), -1);
    combo->setIndex(3);
    EXPECT_EQ(combo->Index(), 3);
    combo->setTag(QStringLiteral("CARRIER_Code"));
    EXPECT_EQ(combo->Tag(), QStringLiteral("CARRIER_Code"));
    EXPECT_EQ(ControlType::tag(combo), QStringLiteral("CARRIER_Code")) << "the Tag screens walk by";
    EXPECT_TRUE(combo->Visible());
    combo->hide();
    EXPECT_FALSE(combo->Visible());
}

TEST_F(KelComboboxInput, TheOpenedListWidthIsSetInTwipsOrFitsTheWidestEntryInPixels)
{
    combo->setDroppedWith(1500);
    EXPECT_EQ(combo->droppedWidthPixels(), 100);
    EXPECT_EQ(combo->Combo->view()->minimumWidth(), 100);

    // Adding an entry wider than the 100 pixels set above widens the list, even with
    // AutoDroppedWidth off. The shorter entry after it does not narrow it again.
    combo->AddItem(entry({"L", "A rather long country name, for a wide list"}));
    combo->AddItem(entry({"S", "Short"}));
    // Measured with the button's font, which is the one the control's own width has to agree with.
    const int widest = QFontMetrics(combo->cmd_Combo->font())
                           .horizontalAdvance(QStringLiteral("A rather long country name, for a wide list"));
    EXPECT_FALSE(combo->AutoDroppedWidth());
    EXPECT_EQ(combo->droppedWidthPixels(), widest);
    EXPECT_EQ(combo->Combo->view()->minimumWidth(), widest);
    openByButton();
    EXPECT_GE(combo->Combo->view()->width(), widest);
}

// The handles are widget pointers, and hwnd() gives the text field inside the list box, not the
// list box.
TEST_F(KelComboboxInput, TheWindowHandlesAreTheTextFieldTheButtonAndTheControl)
{
    EXPECT_EQ(combo->hwnd(), combo->Combo->lineEdit());
    EXPECT_EQ(combo->GetButtonHwnd(), combo->cmd_Combo);
    EXPECT_EQ(combo->GetInactiveHwnd(), combo);
}

} // namespace

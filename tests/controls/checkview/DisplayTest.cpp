/*
 * Drives the check view as a user and its host would and compares what the list on screen shows
 * with the items behind it. Each Display test starts from the markets of document 1001, shows a
 * list with SetVisibleList, then clicks, types or changes settings and reads rows, headers and
 * items back. Showing a list builds its rows from the items, so several tests change a setting and
 * show the list again before looking. A last group covers role properties, the nested busy pointer
 * and a picture of both lists.
 */
#include "CheckViewFixture.h"
#include "ScreenShot.h"
#include "TestOutput.h"
#include "controls/checkview/CheckListRow.h"
#include "controls/checkview/CheckListView.h"
#include "platform/db/KelDb.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/Twips.h"

#include <QComboBox>
#include <QHeaderView>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

namespace {

// Field name and caption alternate, divided by the two-character separator: LMK_desc gets
// "#Markets" and Used gets "#Used".
const QString Captions = QStringLiteral("LMK_desc\u00AE\u00A9#Markets\u00AE\u00A9Used\u00AE\u00A9#Used");

// The markets of document 1001 as the catalogue shows them: BE in use and so read-only.
class Display : public CheckViewTest
{
protected:
    void SetUp() override
    {
        // The base set-up has to come first, because the view used below belongs to it. The
        // read-only flags come last, since they are set on items that exist only after loading.
        CheckViewTest::SetUp();
        ASSERT_TRUE(setUpMarkets(1001));
        ASSERT_TRUE(view->LoadConstants(1, Captions, 1));
        for (const auto& i : list("Edit")->Items())
            i->ReadOnly = i->GetData(2).toString() == QLatin1String("X");
    }

    CheckListView* listView() const { return view->ListView; }

    // The first visible field of every row, in row order.
    QStringList rows() const
    {
        // Read from the rows on screen and not from the items, so a test sees sorting and
        // filtering as the user does.
        QStringList texts;
        for (int i = 0; i < listView()->rowCount(); ++i)
            texts << listView()->row(i)->text(0);
        return texts;
    }

    // Gives null when no row starts with this text. Most tests use the result directly, so they
    // must name a market that is shown.
    CheckListRow* rowOf(const char* text) const
    {
        for (int i = 0; i < listView()->rowCount(); ++i) {
            if (listView()->row(i)->text(0) == QString::fromUtf8(text))
                return listView()->row(i);
        }
        return nullptr;
    }

    // Sends a real mouse click to the middle of the row's check box. A failed assertion ends only
    // this helper; the calling test goes on.
    void clickBox(const char* text)
    {
        CheckListRow* row = rowOf(text);
        ASSERT_NE(row, nullptr) << text;
        const QRect box = listView()->checkBoxRect(row);
        ASSERT_FALSE(box.isEmpty());
        QTest::mouseClick(listView()->viewport(), Qt::LeftButton, {}, box.center());
    }

    // Hidden columns count too, so a column of width 0 still gives an entry here.
    QStringList headers() const
    {
        QStringList texts;
        for (int i = 0; i < listView()->columnCount(); ++i)
            texts << view->ColumnHeaders()->text(i);
        return texts;
    }
};

TEST_F(Display, TheEditListShowsCheckedItemsFirstWithBoxes)
{
    // The name is matched in any letter case, while GetVisibleList gives the list's own spelling.
    ASSERT_TRUE(view->SetVisibleList(QStringLiteral("edit")));
    EXPECT_EQ(view->GetVisibleList(), QStringLiteral("Edit"));
    EXPECT_TRUE(view->Checkboxes());
    EXPECT_EQ(headers(), QStringList({"#Markets", "#Used"}));
    // Two groups, each sorted by name: the checked Belgium, France and Netherlands, then the four
    // that are not checked.
    EXPECT_EQ(rows(), QStringList({"Belgium", "France", "Netherlands", "Germany", "Luxembourg", "Spain",
                                   "United Kingdom"}));
    EXPECT_EQ(rowOf("Belgium")->text(1), QStringLiteral("X"));
    EXPECT_EQ(rowOf("France")->checkState(0), Qt::Checked);
    EXPECT_EQ(rowOf("Spain")->checkState(0), Qt::Unchecked);
    EXPECT_EQ(rowOf("Belgium")->Tag().get(), item("Edit", "BE"));
    // Widths are given in twips and compared in pixels; at 96 dpi 15 twips make one pixel, so 2540
    // is about 169.
    EXPECT_EQ(listView()->columnWidth(0), Twips::toPixelsX(2540));

    // Order 1 sorts all rows by name in one run, so Netherlands moves from third place to fifth.
    list("Edit")->DisplayOrder = 1;
    ASSERT_TRUE(view->SetVisibleList(QStringLiteral("Edit")));
    EXPECT_EQ(rows(), QStringList({"Belgium", "France", "Germany", "Luxembourg", "Netherlands", "Spain",
                                   "United Kingdom"}));
}

TEST_F(Display, TheViewListShowsItsCheckedItemsWithoutBoxes)
{
    ASSERT_TRUE(view->SetVisibleList(QStringLiteral("Main")));
    EXPECT_FALSE(view->Checkboxes());
    EXPECT_EQ(rows(), QStringList({"Belgium", "France", "Netherlands"}));
    // The role must hold no value at all: Qt draws a box for any valid check state, even for
    // Unchecked.
    EXPECT_FALSE(rowOf("France")->data(0, Qt::CheckStateRole).isValid());

    // Shown while it follows the edit list: a new market appears, a removed one goes.
    ASSERT_TRUE(view->SetItemState(QStringLiteral("Edit"), Value("DE"), true));
    // Both changes are made on the edit list while "Main" is on screen, and its rows are read
    // without showing it again. Germany comes in and Netherlands goes, which leaves three rows.
    ASSERT_TRUE(view->SetItemState(QStringLiteral("Edit"), Value("NL"), false));
    EXPECT_EQ(rows(), QStringList({"Belgium", "France", "Germany"}));
}

TEST_F(Display, CaptionsComeFromFieldAndCaptionPairs)
{
    Role edit = Markets::edit();
    // The first two names differ in letter case from other uses of the fields. LMK_desc still
    // finds its caption, while LMK_code has no pair in Captions and so gets an empty header.
    edit.visibleFields = packed({"lmk_DESC", "LMK_code", "2"});
    edit.widths = packed({"2000", "600", "0"});
    view->setRoleCount(2);
    ASSERT_TRUE(view->SetRoleList(roles({Markets::main(), edit})));
    ASSERT_TRUE(view->LoadConstants(1, Captions, 1));
    ASSERT_TRUE(view->SetVisibleList(QStringLiteral("Edit")));
    // A field given by number has no name to find a caption by.
    EXPECT_EQ(headers(), QStringList({"#Markets", "", ""}));
    EXPECT_EQ(listView()->row(0)->text(1), QStringLiteral("BE"));
    // Width 0 hides the column, and AutoSize must not bring it back.
    EXPECT_TRUE(listView()->isColumnHidden(2));

    view->AutoSize();
    EXPECT_TRUE(listView()->isColumnHidden(2));
    // AutoSize may widen a column but keeps at least the width its role asked for.
    EXPECT_GE(listView()->columnWidth(0), Twips::toPixelsX(2000));
    EXPECT_GE(listView()->columnWidth(1), Twips::toPixelsX(600));
    // Two pixels cannot hold a market code, so the next AutoSize has to widen the column.
    listView()->setColumnWidth(1, 2);
    view->AutoSize();
    EXPECT_GT(listView()->columnWidth(1), 2) << "a column too narrow for its content grows";
}

TEST_F(Display, FewerWidthsThanColumnsCannotBeShown)
{
    // Two visible fields are left with a single width, so the second column has none to take.
    list("Edit")->Visible_Fields_Width = KelCheckList::SplitPackedList(QStringLiteral("2540"));
    EXPECT_FALSE(view->SetVisibleList(QStringLiteral("Edit")));
    EXPECT_EQ(view->GetVisibleList(), QString());
    // A refused show must also end what it began: a busy level left open would keep the hourglass,
    // and updates left off would stop the list from painting.
    EXPECT_EQ(view->BusyDepth(), 0);
    EXPECT_TRUE(listView()->updatesEnabled());
}

TEST_F(Display, ClicksOnTheBoxesFollowTheRules)
{
    ASSERT_TRUE(view->SetVisibleList(QStringLiteral("Edit")));
    // Keeps the row pointers themselves, so the test can tell which row was checked and not just
    // how often.
    QList<CheckListRow*> checks;
    QObject::connect(view.get(), &KelCheckView::ItemCheck, view.get(),
                     [&](CheckListRow* row) { checks << row; });
    QSignalSpy clicks(view.get(), &KelCheckView::ItemClick);

    clickBox("Germany");
    ASSERT_EQ(checks.count(), 1);
    EXPECT_EQ(checks.at(0), rowOf("Germany"));
    // One click on a box raises both events, ItemCheck and ItemClick, once each.
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_TRUE(item("Edit", "DE")->CurrentChecked);
    EXPECT_EQ(rowOf("Germany")->checkState(0), Qt::Checked);
    // "Main" is not on screen here, yet its item follows the edit list at once.
    EXPECT_TRUE(item("Main", "DE")->CurrentChecked);

    // Belgium is in use: gray, and its box refuses the click.
    const QColor gray = QApplication::palette().color(QPalette::Disabled, QPalette::Text);
    EXPECT_EQ(rowOf("Belgium")->foreground(0).color(), gray);
    EXPECT_NE(rowOf("France")->foreground(0).color(), gray);
    clickBox("Belgium");
    // Still 1, from Germany: a refused click raises no ItemCheck.
    EXPECT_EQ(checks.count(), 1);
    EXPECT_EQ(rowOf("Belgium")->checkState(0), Qt::Checked);
    EXPECT_TRUE(item("Edit", "BE")->CurrentChecked);

    // One market at most: a second is refused and keeps its box as it was.
    list("Edit")->One_Or_Many = 1;
    clickBox("Spain");
    EXPECT_EQ(checks.count(), 1);
    // Qt may flip a box on a click by itself, so the drawn state is checked as well as the missing
    // event.
    EXPECT_EQ(rowOf("Spain")->checkState(0), Qt::Unchecked);

    // A click beside the box only selects the row.
    list("Edit")->One_Or_Many = 2;
    // The limit is lifted first. Spain could now be checked, so an unchanged item shows that the
    // click missed the box and was not merely refused.
    const QRect text = listView()->visualItemRect(rowOf("Spain"));
    QTest::mouseClick(listView()->viewport(), Qt::LeftButton, {},
                      QPoint(text.right() - 4, text.center().y()));
    EXPECT_EQ(view->SelectedItem(), rowOf("Spain"));
    EXPECT_FALSE(item("Edit", "ES")->CurrentChecked);
}

TEST_F(Display, RowsOfAReloadedListChangeNothingUntilShownAgain)
{
    ASSERT_TRUE(view->SetVisibleList(QStringLiteral("Edit")));
    // The reload is not followed by SetVisibleList, so the rows on screen still belong to the
    // items from before it.
    ASSERT_TRUE(view->LoadEditLists());
    QSignalSpy checks(view.get(), &KelCheckView::ItemCheck);
    clickBox("Germany");
    EXPECT_EQ(checks.count(), 0);
    // The item is looked up again after the reload, so this is the new one, which a click on an
    // old row must leave alone.
    EXPECT_FALSE(item("Edit", "DE")->CurrentChecked);
    EXPECT_EQ(rowOf("Germany")->checkState(0), Qt::Unchecked);

    view->Unload_Q_Com();
    EXPECT_EQ(listView()->rowCount(), 0);
}

TEST_F(Display, TheSpaceBarTogglesTheCurrentRowUnlessTheHostTakesTheKey)
{
    ASSERT_TRUE(view->SetVisibleList(QStringLiteral("Edit")));
    QSignalSpy checks(view.get(), &KelCheckView::ItemCheck);
    // The space bar acts on the current row, so France is made current before the key is sent.
    listView()->setCurrentItem(rowOf("France"));
    listView()->setFocus();
    QTest::keyClick(listView(), Qt::Key_Space);
    EXPECT_EQ(checks.count(), 1);
    // France was loaded as checked, so one toggle clears it.
    EXPECT_FALSE(item("Edit", "FR")->CurrentChecked);

    QList<short> codes;
    // The handler gets the key code and the shift state by reference, and setting the code to 0
    // takes the key away from the list. The connection must be direct, because the view reads the
    // code back as soon as the signal returns.
    QObject::connect(
        view.get(), &KelCheckView::KeyDown, view.get(),
        [&](short& keyCode, short& shift) {
            codes << keyCode << shift;
            keyCode = 0;
        },
        Qt::DirectConnection);
    QTest::keyClick(listView(), Qt::Key_Space, Qt::ShiftModifier);
    // The shift key itself comes first.
    EXPECT_EQ(codes, QList<short>({16, 1, 32, 1}));
    // The count from the first space bar stands, since the second was taken by the host.
    EXPECT_EQ(checks.count(), 1);
    EXPECT_FALSE(item("Edit", "FR")->CurrentChecked);
    // The keypad's plus has a code of its own, apart from the main keyboard's.
    codes.clear();
    QTest::keyClick(listView(), Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(codes, QList<short>({107, 0}));
}

TEST_F(Display, AKeyTheHostChangesIsHandledAsTheNewKey)
{
    ASSERT_TRUE(view->SetVisibleList(QStringLiteral("Edit")));
    QObject::connect(
        view.get(), &KelCheckView::KeyDown, view.get(),
        [](short& keyCode, short&) {
            // 32 is the space bar and 40 the down arrow. With France current, the changed key
            // moves to Netherlands, the next checked row, and France keeps its check because the
            // list sees no space bar.
            if (keyCode == 32)
                keyCode = 40;
        },
        Qt::DirectConnection);
    listView()->setCurrentItem(rowOf("France"));
    listView()->setFocus();
    QTest::keyClick(listView(), Qt::Key_Space);
    EXPECT_EQ(view->SelectedItem(), rowOf("Netherlands"));
    EXPECT_TRUE(item("Edit", "FR")->CurrentChecked);
}

TEST_F(Display, TheComboChoosesTheShownList)
{
    view->setComboVisible(true);
    EXPECT_TRUE(view->ComboVisible());
    // The list starts right under the combo, so showing the combo moves it down by the combo's
    // height.
    EXPECT_EQ(view->ListView->y(), view->Combo->height());
    ASSERT_EQ(view->Combo->count(), 2);
    EXPECT_EQ(view->Combo->itemText(0), QStringLiteral("View"));
    // No list has been shown yet, so the combo has no choice.
    EXPECT_EQ(view->Combo->currentIndex(), -1);

    view->Combo->setFocus();
    // From no choice the first key press selects entry 0, which shows "Main"; the second selects
    // entry 1, "Edit".
    QTest::keyClick(view->Combo, Qt::Key_Down);
    EXPECT_EQ(view->GetVisibleList(), QStringLiteral("Main"));
    EXPECT_EQ(rows(), QStringList({"Belgium", "France", "Netherlands"}));
    QTest::keyClick(view->Combo, Qt::Key_Down);
    EXPECT_EQ(view->GetVisibleList(), QStringLiteral("Edit"));
    EXPECT_EQ(listView()->rowCount(), 7);

    // A name no list has changes nothing; a list outside the combo clears its choice.
    EXPECT_FALSE(view->SetVisibleList(QStringLiteral("Other")));
    EXPECT_EQ(view->GetVisibleList(), QStringLiteral("Edit"));
    EXPECT_EQ(listView()->rowCount(), 7);
    list("Main")->In_Combo = false;
    // Captions are matched to all lists in role order, including those outside the combo: "Shown"
    // goes to "Main" and "Chosen" to "Edit", the one entry left.
    ASSERT_TRUE(view->LoadConstants(1, packed({"Shown", "Chosen"}), 0));
    ASSERT_EQ(view->Combo->count(), 1);
    EXPECT_EQ(view->Combo->itemText(0), QStringLiteral("Chosen"));
    ASSERT_TRUE(view->SetVisibleList(QStringLiteral("Main")));
    EXPECT_EQ(view->Combo->currentIndex(), -1);
    EXPECT_EQ(view->Combo->currentText(), QString());

    // The spy starts only now, so showing the combo earlier is not counted.
    QSignalSpy resized(view.get(), &KelCheckView::Resize);
    view->setComboVisible(false);
    EXPECT_EQ(view->ListView->geometry(), view->rect());
    EXPECT_EQ(resized.count(), 1);
}

TEST_F(Display, ConstantsFromTextOrQuery)
{
    view->setRoleCount(3);
    view->setCalling_Key_Fields(packed({"SD_code", "LANG_CODE", "U_Code"}));
    view->setCalling_Key_Values(packed({"1001", "E", "1"}));
    Role other = Markets::edit();
    other.name = QStringLiteral("Other");
    other.caption = QStringLiteral("Other");
    ASSERT_TRUE(view->SetRoleList(roles({Markets::main(), Markets::edit(), other})));
    // The first argument says whether the text holds the constants themselves (1) or a query for
    // them (0). The last one picks list captions (0) or column captions (1). Two captions for
    // three lists leave the third, "Other", with its own.
    ASSERT_TRUE(view->LoadConstants(1, packed({"Bekijken", "Wijzigen"}), 0));
    EXPECT_EQ(list("Main")->Caption, QStringLiteral("Bekijken"));
    EXPECT_EQ(list("Edit")->Caption, QStringLiteral("Wijzigen"));
    EXPECT_EQ(list("Other")->Caption, QStringLiteral("Other"));
    EXPECT_EQ(view->Combo->itemText(1), QStringLiteral("Wijzigen"));

    ASSERT_TRUE(view->LoadConstants(0, QStringLiteral("SELECT 'LMK_desc\u00AE\u00A9Markt' AS t"), 1));
    // The one pair read by the query reaches the last list too, so column captions are not dealt
    // out one per list.
    EXPECT_TRUE(list("Other")->ColumnCaptions == array({"LMK_desc", "Markt"}));
    // A query that gives NULL makes the call fail, but without a message box, as the check on
    // boxes below shows.
    EXPECT_FALSE(view->LoadConstants(0, QStringLiteral("SELECT NULL AS t"), 1));
    EXPECT_TRUE(view->LoadConstants(1, packed({"x"}), 2));
    EXPECT_TRUE(boxes.shown().empty());

    db().Disconnect();
    // Without a connection the user gets a message and the captions stay as they were, while the
    // call still returns true.
    EXPECT_TRUE(view->LoadConstants(0, QStringLiteral("SELECT 'a' AS t"), 0));
    EXPECT_EQ(boxes.texts(), QStringList({"Open connection failed."}));
    EXPECT_EQ(list("Main")->Caption, QStringLiteral("Bekijken"));
}

TEST_F(Display, RolePropertiesAreSetForEveryList)
{
    // One value per list, in role order. The property name is matched in any letter case, and the
    // text "7" is taken as the number 7.
    EXPECT_TRUE(view->SetRoleProperty(QStringLiteral("priority"), array({5, "7"})));
    EXPECT_EQ(list("Main")->Priority, 5);
    EXPECT_EQ(list("Edit")->Priority, 7);
    EXPECT_TRUE(view->SetRoleProperty(QStringLiteral("ReadOnly"), array({false, true})));
    EXPECT_TRUE(list("Edit")->ReadOnly);
    // The number of values is right here, so the property itself is what gets refused.
    EXPECT_FALSE(view->SetRoleProperty(QStringLiteral("Caption"), array({"a", "b"})));
    EXPECT_FALSE(view->SetRoleProperty(QStringLiteral("PRIORITY"), array({1})));
    // Values are set one by one with no way back: Main goes from 5 to 1, then "high" ends the call
    // before Edit's 7 is touched.
    EXPECT_FALSE(view->SetRoleProperty(QStringLiteral("PRIORITY"), array({1, "high"})));
    EXPECT_EQ(list("Main")->Priority, 1) << "the lists before the bad value are set";
    EXPECT_EQ(list("Edit")->Priority, 7);
}

TEST(CheckViewPointer, NestedBusyLevelsEndWithTheOutermost)
{
    KelCheckView view;
    MousePointer::set(MousePointer::Hourglass);
    // True ends a busy level and false begins one.
    view.SetMousePointer(true);
    EXPECT_EQ(MousePointer::current(), MousePointer::Default) << "an end without a level gives the arrow";
    view.SetMousePointer(false);
    view.SetMousePointer(false);
    // Two levels begun and one ended leave one open, so the hourglass stays. Had the lone end
    // above counted as minus one, the depth would now be 0.
    view.SetMousePointer(true);
    EXPECT_EQ(MousePointer::current(), MousePointer::Hourglass);
    EXPECT_EQ(view.BusyDepth(), 1);
    view.SetMousePointer(true);
    EXPECT_EQ(MousePointer::current(), MousePointer::Default);
    EXPECT_EQ(view.BusyDepth(), 0);
}

// For review: the edit list with the combo above it, next to the view list, after a few changes.
TEST_F(Display, Screenshot)
{
    view->setComboVisible(true);
    ASSERT_TRUE(view->SetVisibleList(QStringLiteral("Edit")));
    // Germany gets checked and Netherlands cleared, which is why the view list below shows
    // Belgium, France and Germany.
    clickBox("Germany");
    clickBox("Netherlands");
    view->AutoSize();
    // Grabbed before the switch, because both lists share the one list widget.
    const QImage edit = view->grab().toImage();
    ASSERT_TRUE(view->SetVisibleList(QStringLiteral("Main")));
    const QImage shown = view->grab().toImage();

    const QImage both = sideBySide(edit, shown);
    EXPECT_EQ(rows(), QStringList({"Belgium", "France", "Germany"}));
    ASSERT_TRUE(both.save(testOutputFile(QStringLiteral("checkview.png"))));
}

} // namespace

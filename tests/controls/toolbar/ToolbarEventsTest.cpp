#include "CaseLabel.h"
#include "ToolbarFixture.h"
#include "platform/ui/InputBox.h"
#include "platform/ui/PendingEvents.h"
#include "platform/ui/Twips.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using ToolbarEvents = ToolbarFixture;

// A click that waits in the event queue until pending events run.
void postClick(QWidget* target)
{
    const QPointF centre = QRectF(target->rect()).center();
    const QPointF global = target->mapToGlobal(centre);
    QApplication::postEvent(target, new QMouseEvent(QEvent::MouseButtonPress, centre, global, Qt::LeftButton,
                                                    Qt::LeftButton, Qt::NoModifier));
    QApplication::postEvent(target, new QMouseEvent(QEvent::MouseButtonRelease, centre, global,
                                                    Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
}

// Joins the two arguments of each recorded Action, role and language, so role H in language D
// reads "HD". The spy must watch a signal with at least two arguments, or at(1) is out of range.
QStringList actionsOf(const QSignalSpy& spy)
{
    QStringList list;
    for (const QList<QVariant>& args : spy)
        list << args.at(0).toString() + args.at(1).toString();
    return list;
}

TEST_F(ToolbarEvents, ClickRaisesActionWithTheRoleAndTheBarsLanguage)
{
    bar->setLanguage(QStringLiteral("D"));
    ASSERT_TRUE(show(SearchDefinition));
    QSignalSpy actions(bar.get(), &ToolbarControl::Action);
    QTest::mouseClick(button(QStringLiteral("_H")), Qt::LeftButton);
    QTest::mouseClick(button(QStringLiteral("_T")), Qt::LeftButton);
    EXPECT_EQ(actionsOf(actions), QStringList({"HD", "TD"}));
}

// A host whose action shows another face rebuilds the bar from inside the clicked button's click.
TEST_F(ToolbarEvents, AnActionThatShowsAnotherFaceLeavesTheClickedButtonAlive)
{
    ASSERT_TRUE(show(SearchDefinition));
    QStringList seen;
    QObject::connect(bar.get(), &ToolbarControl::Action, bar.get(), [&](const QString& role) {
        seen << role;
        EXPECT_TRUE(bar->DisplayFace(QStringLiteral("0")));
    });
    // The button is looked up again each round, because the handler has rebuilt the bar and an
    // earlier pointer may be stale.
    for (int round = 0; round < 3; ++round)
        QTest::mouseClick(button(QStringLiteral("_H")), Qt::LeftButton);
    EXPECT_EQ(seen, QStringList({"H", "H", "H"}));
}

TEST_F(ToolbarEvents, PlaceholdersAndDisabledButtonsRaiseNothing)
{
    ASSERT_TRUE(show(SearchDefinition));
    QSignalSpy actions(bar.get(), &ToolbarControl::Action);
    // Slot 5 is position F, in the gap between the buttons at B and L, so this click lands on a
    // placeholder.
    QTest::mouseClick(bar->toolbar->button(5), Qt::LeftButton);
    bar->setButtonEnabled(QStringLiteral("I"), false);
    QTest::mouseClick(button(QStringLiteral("_I")), Qt::LeftButton);
    bar->setToolbarEnabled(false);
    QTest::mouseClick(button(QStringLiteral("_H")), Qt::LeftButton);
    EXPECT_EQ(actions.count(), 0);
}

TEST_F(ToolbarEvents, ActionCarriesTheButtonsRoleNotTheIconName)
{
    // Icon and role differ here; with a triplet such as AHH a mix-up of the two would go
    // unnoticed. Buttons are still found by icon, "_I", while Action gives the role, Y.
    ASSERT_TRUE(show(QStringLiteral("001EE®0100®®AHXBIY")));
    QSignalSpy actions(bar.get(), &ToolbarControl::Action);
    QTest::mouseClick(button(QStringLiteral("_I")), Qt::LeftButton);
    QTest::mouseClick(button(QStringLiteral("_H")), Qt::LeftButton);
    EXPECT_EQ(actionsOf(actions), QStringList({"YE", "XE"}));
}

// A click that arrives while pending events run, or while the host handles an Action, is
// reported after the one before it, and never inside the host's handler.
TEST_F(ToolbarEvents, ClicksAreReportedInTheOrderTheyCame)
{
    ASSERT_TRUE(show(SearchDefinition));
    QStringList roles;
    int depth = 0;
    int deepest = 0;
    QObject::connect(bar.get(), &ToolbarControl::Action, [&](const QString& role, const QString&) {
        // A handler entered again before it returned would raise depth to 2; deepest keeps that
        // maximum after depth has fallen back.
        deepest = std::max(deepest, ++depth);
        roles << role;
        if (roles.size() == 1) {
            // A host that lets window events run while it works.
            postClick(button(QStringLiteral("_T")));
            PendingEvents::process();
        }
        --depth;
    });
    postClick(button(QStringLiteral("_I")));
    QTest::mouseClick(button(QStringLiteral("_H")), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(roles, QStringList({"H", "I", "T"}));
    EXPECT_EQ(deepest, 1);
}

TEST_F(ToolbarEvents, WaitingClickOnAButtonDisabledMeanwhileIsDropped)
{
    ASSERT_TRUE(show(SearchDefinition));
    QStringList roles;
    QObject::connect(bar.get(), &ToolbarControl::Action, [&](const QString& role, const QString&) {
        roles << role;
        bar->setButtonEnabled(QStringLiteral("I"), false);
    });
    postClick(button(QStringLiteral("_I")));
    QTest::mouseClick(button(QStringLiteral("_H")), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(roles, QStringList({"H"}));
}

// ---- Language list ------------------------------------------------------------------------------

const QString CatalogueLike = QStringLiteral("088EEDF®04500®QDF/EAD®AAABEECDDEQL");

TEST_F(ToolbarEvents, LanguageButtonOpensTheListAndAChoiceRebuildsThenReports)
{
    ASSERT_TRUE(show(CatalogueLike, QStringLiteral("088")));
    QSignalSpy actions(bar.get(), &ToolbarControl::Action);
    ButtonBarButton* language = button(QStringLiteral("_Q"));
    QTest::mouseClick(language, Qt::LeftButton);
    EXPECT_EQ(actions.count(), 0);
    QComboBox* list = bar->mo_imgcboLanguage;
    ASSERT_TRUE(list->isVisible());
    EXPECT_EQ(list->geometry().topLeft(), language->geometry().topLeft());
    EXPECT_EQ(list->width(), Twips::toPixelsX(840));
    // E, the language shown, is the first entry; one Down therefore reaches D.
    EXPECT_EQ(list->currentIndex(), 0);

    QTest::keyClick(list->view(), Qt::Key_Down);
    QTest::keyClick(list->view(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(actionsOf(actions), QStringList({"LD"}));
    EXPECT_EQ(bar->Language(), QStringLiteral("D"));
    EXPECT_FALSE(list->isVisible());
    // The choice rebuilds the bar, so the button is fetched again and the earlier pointer left
    // alone. Its picture key is L followed by the language, here LD.
    EXPECT_EQ(button(QStringLiteral("_Q"))->ImageKey(), QStringLiteral("LD"));
    // The rules of the new language hold: add and delete only in the master language.
    EXPECT_FALSE(button(QStringLiteral("_A"))->isEnabled());
    EXPECT_FALSE(button(QStringLiteral("_D"))->isEnabled());
    EXPECT_TRUE(button(QStringLiteral("_E"))->isEnabled());
    EXPECT_EQ(button(QStringLiteral("_E"))->toolTip(), QStringLiteral("Bewerken"));
}

TEST_F(ToolbarEvents, ChoosingTheCurrentLanguageAgainReportsIt)
{
    ASSERT_TRUE(show(CatalogueLike, QStringLiteral("088")));
    QSignalSpy actions(bar.get(), &ToolbarControl::Action);
    QTest::mouseClick(button(QStringLiteral("_Q")), Qt::LeftButton);
    // Return without moving leaves the index at E. A report that hung on the index changing would
    // miss this, yet LE is expected.
    QTest::keyClick(bar->mo_imgcboLanguage->view(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(actionsOf(actions), QStringList({"LE"}));
}

TEST_F(ToolbarEvents, ListClosesWhenItLosesTheFocus)
{
    ASSERT_TRUE(show(CatalogueLike, QStringLiteral("088")));
    QTest::mouseClick(button(QStringLiteral("_Q")), Qt::LeftButton);
    bar->mo_imgcboLanguage->hidePopup();
    QFocusEvent lost(QEvent::FocusOut, Qt::MouseFocusReason);
    QApplication::sendEvent(bar->mo_imgcboLanguage, &lost);
    EXPECT_FALSE(bar->mo_imgcboLanguage->isVisible());
}

TEST_F(ToolbarEvents, FaceWithoutLanguageButtonNeverOpensTheList)
{
    ASSERT_TRUE(show(SearchDefinition));
    for (ButtonBarButton* b : bar->toolbar->buttons())
        QTest::mouseClick(b, Qt::LeftButton);
    EXPECT_FALSE(bar->mo_imgcboLanguage->isVisible());
}

TEST_F(ToolbarEvents, DisabledLanguageButtonRaisesNothing)
{
    ASSERT_TRUE(show(CatalogueLike, QStringLiteral("088")));
    // The state is set by role: the triplet EQL gives icon Q the role L, so L here and _Q below
    // mean the same button.
    bar->setButtonEnabled(QStringLiteral("L"), false);
    QSignalSpy actions(bar.get(), &ToolbarControl::Action);
    QTest::mouseClick(button(QStringLiteral("_Q")), Qt::LeftButton);
    EXPECT_FALSE(bar->mo_imgcboLanguage->isVisible());
    EXPECT_EQ(actions.count(), 0);
}

// ---- Maintenance mode ---------------------------------------------------------------------------

struct RoleAnswerCase
{
    const char* label;
    const char* answer;
    bool changed;
};

class RoleBox : public ToolbarFixture, public ::testing::WithParamInterface<RoleAnswerCase>
{
};

TEST_P(RoleBox, TakesOneLetterOnly)
{
    bar->setMaintenanceMode(true);
    ASSERT_TRUE(show(SearchDefinition));
    QSignalSpy changes(bar.get(), &ToolbarControl::RoleChanged);
    QSignalSpy actions(bar.get(), &ToolbarControl::Action);
    // In maintenance mode a click asks for a new role instead of raising Action. The script
    // supplies the answer and records the question, so it has to exist before the click.
    InputBox::Script script({QString::fromUtf8(GetParam().answer)});
    QTest::mouseClick(button(QStringLiteral("_I")), Qt::LeftButton);

    ASSERT_EQ(script.asked().size(), 1u);
    EXPECT_EQ(script.asked().front().prompt, QStringLiteral("Set new role for icon:"));
    EXPECT_EQ(script.asked().front().title, QStringLiteral("Setting role"));
    EXPECT_EQ(script.asked().front().defaultAnswer, QStringLiteral("I"));
    EXPECT_EQ(actions.count(), 0);
    const QString role = GetParam().changed ? QString::fromUtf8(GetParam().answer) : QStringLiteral("I");
    EXPECT_EQ(bar->mo_Buttons()->ItemByKey(QStringLiteral("_I"))->Role(), role);
    EXPECT_EQ(button(QStringLiteral("_I"))->Caption(), role);
    ASSERT_EQ(changes.count(), GetParam().changed ? 1 : 0);
    if (GetParam().changed) {
        EXPECT_EQ(changes.front().at(0).toString(), role);
        EXPECT_EQ(changes.front().at(1).toString(), QStringLiteral("_I"));
        // The tooltip keeps the old role until the next build.
        EXPECT_EQ(button(QStringLiteral("_I"))->toolTip(), QStringLiteral("Cancel Role:I"));
    }
}

// An accented letter is refused although fromUtf8 turns its two bytes into one character, so a
// length check alone is not enough. An empty answer stands for cancel.
INSTANTIATE_TEST_SUITE_P(Cases, RoleBox,
                         ::testing::Values(RoleAnswerCase{"lower_case_letter", "q", true},
                                           RoleAnswerCase{"upper_case_letter", "Z", true},
                                           RoleAnswerCase{"digit", "5", false},
                                           RoleAnswerCase{"two_letters", "ab", false},
                                           RoleAnswerCase{"cancelled", "", false},
                                           RoleAnswerCase{"accented_letter", "é", false}),
                         CaseLabel());

TEST_F(ToolbarEvents, MouseMoveReachesTheHostOnlyInMaintenanceWithTheLeftButton)
{
    ASSERT_TRUE(show(SearchDefinition));
    QSignalSpy moves(bar.get(), &ToolbarControl::MouseMove);
    auto move = [&](Qt::MouseButtons held) {
        QMouseEvent event(QEvent::MouseMove, QPointF(40, 10), bar->toolbar->mapToGlobal(QPointF(40, 10)),
                          Qt::NoButton, held, Qt::ShiftModifier);
        QApplication::sendEvent(bar->toolbar, &event);
    };
    move(Qt::LeftButton);
    bar->setMaintenanceMode(true);
    move(Qt::RightButton);
    move(Qt::LeftButton | Qt::RightButton);
    move(Qt::LeftButton);
    ASSERT_EQ(moves.count(), 1);
    // The arguments are 1 for the left button, 1 for the Shift key, then x and y converted from
    // pixels to twips.
    EXPECT_EQ(moves.front().at(0).toInt(), 1);
    EXPECT_EQ(moves.front().at(1).toInt(), 1);
    EXPECT_NEAR(moves.front().at(2).toFloat(), Twips::fromPixelsX(40), 0.5);
    EXPECT_NEAR(moves.front().at(3).toFloat(), Twips::fromPixelsY(10), 0.5);
}

class Designer : public ToolbarFixture
{
protected:
    // The designer's face: wide enough for every slot.
    bool design(const QString& buttons)
    {
        bar->setMaintenanceMode(true);
        // Each call takes a fresh key, 101 for the first, so designs in one test do not share one.
        // The key is padded to three digits and has to match the start of the definition.
        ++m_key;
        const QString key = QStringLiteral("%1").arg(m_key, 3, 10, QLatin1Char('0'));
        return show(key + QStringLiteral("EE®014000®®") + buttons, key);
    }
    // The middle of slot k in twips, the unit AddToolbarIcon and HitTest take: slot(2) is 2.5
    // button widths from the left edge, well away from both neighbours.
    float slot(double k) const { return float((k + 0.5) * bar->toolbar->ButtonWidth()); }

private:
    int m_key = 100;
};

struct AddCase
{
    const char* label;
    const char* before;
    const char* icon;
    int slot;
    // True gives the icon its library role even when it is already on the face: Xq becomes XX. A
    // new icon gets the library role without it, as Q gets L.
    bool defaultRole;
    bool result;
    const char* after;
};

class AddIcon : public Designer, public ::testing::WithParamInterface<AddCase>
{
};

TEST_P(AddIcon, PlacesTheIconAndMovesTheOthers)
{
    const AddCase& c = GetParam();
    ASSERT_TRUE(design(QString::fromUtf8(c.before)));
    EXPECT_EQ(bar->AddToolbarIcon(QString::fromUtf8(c.icon), slot(c.slot), c.defaultRole), c.result);
    EXPECT_EQ(bar->ButtonsString(), QString::fromUtf8(c.after));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AddIcon,
    ::testing::Values(AddCase{"free_slot_two", "AHHBII", "T", 2, false, true, "AHHBIICTT"},
                      AddCase{"slot_twenty_six", "AHH", "T", 26, false, true, "AHHaTT"},
                      AddCase{"default_role_of_the_library", "AHH", "Q", 1, false, true, "AHHBQL"},
                      AddCase{"onto_a_taken_slot", "AHHBIICTT", "X", 1, false, true, "AHHBXXCIIDTT"},
                      AddCase{"shift_crosses_from_Z_to_a", "YHHZII", "T", 24, false, true, "YTTZHHaII"},
                      AddCase{"move_back_over_held_slots", "BHHCIIDTTEXX", "X", 1, false, true,
                              "BXXCHHDIIETT"},
                      AddCase{"move_back_up_to_a_free_slot", "BHHDIIEXX", "X", 1, false, true, "BXXCHHDII"},
                      AddCase{"move_forward", "AXXBHHCII", "X", 2, false, true, "AHHBIICXX"},
                      AddCase{"move_to_a_free_slot", "AXXBHH", "X", 4, false, true, "BHHEXX"},
                      AddCase{"same_slot", "AXXBHH", "X", 0, false, true, "AXXBHH"},
                      AddCase{"keeps_its_own_role", "AXqBHH", "X", 3, false, true, "BHHDXq"},
                      AddCase{"takes_the_default_role", "AXqBHH", "X", 3, true, true, "BHHDXX"},
                      AddCase{"icon_not_in_library", "AHH", "Z", 1, false, false, "AHH"},
                      AddCase{"beyond_the_bar", "AHH", "T", 40, false, false, "AHH"}),
    CaseLabel());

TEST_F(Designer, NoRoomForOneMoreButtonChangesNothing)
{
    ASSERT_TRUE(design(QStringLiteral("AHHBII")));
    // Two and a half widths hold the two buttons present but not a third. Slot 0 itself is inside
    // the bar, so it is the total that is refused.
    bar->resize(int(Twips::toPixelsX(bar->toolbar->ButtonWidth()) * 2.5), bar->height());
    QApplication::processEvents();
    EXPECT_FALSE(bar->AddToolbarIcon(QStringLiteral("T"), slot(0), false));
    EXPECT_EQ(bar->ButtonsString(), QStringLiteral("AHHBII"));
}

// A shift that would push the button at "z" past the last position would lose it: nothing
// moves. A hidden entry at "z" is not shifted, so it does not stand in the way.
TEST_F(Designer, NoPositionAfterZ)
{
    bar->setMaintenanceMode(true);
    ASSERT_TRUE(show(QStringLiteral("001EE®026000®®AHHzII")));
    // z is index 51, 26 + 25, so a button shifted past it would need a 53rd slot. The bar is wide
    // enough for that, which leaves the lack of a letter as the reason to refuse.
    ASSERT_GE(Twips::fromPixelsX(bar->toolbar->width()), 53 * bar->toolbar->ButtonWidth());
    // B is free, yet the add is refused: a new icon shifts the visible buttons behind it across
    // gaps too, unlike a move back, which stops at the first gap.
    EXPECT_FALSE(bar->AddToolbarIcon(QStringLiteral("T"), slot(0), false));
    EXPECT_EQ(bar->ButtonsString(), QStringLiteral("AHHzII"));

    bar->setButtonVisible(QStringLiteral("I"), false);
    EXPECT_TRUE(bar->AddToolbarIcon(QStringLiteral("T"), slot(0), false));
    // ButtonsString leaves the hidden entry out, so its position is read from the collection,
    // where it is unchanged.
    EXPECT_EQ(bar->ButtonsString(), QStringLiteral("ATTBHH"));
    EXPECT_EQ(bar->mo_Buttons()->ItemByKey(QStringLiteral("_I"))->Position(), QStringLiteral("z"));
}

TEST_F(Designer, OutsideMaintenanceTheDesignerOperationsRefuse)
{
    ASSERT_TRUE(design(QStringLiteral("AHHBII")));
    bar->setMaintenanceMode(false);
    EXPECT_FALSE(bar->AddToolbarIcon(QStringLiteral("T"), slot(2), false));
    EXPECT_FALSE(bar->Remove(QStringLiteral("H")));
    EXPECT_EQ(bar->HitTest(slot(0)), nullptr);
    EXPECT_EQ(bar->ButtonsString(), QStringLiteral("AHHBII"));
}

TEST_F(Designer, HitTestFindsOrdinaryButtonsOnly)
{
    ASSERT_TRUE(design(QStringLiteral("AHHCII")));
    EXPECT_EQ(bar->HitTest(slot(0)), button(QStringLiteral("_H")));
    EXPECT_EQ(bar->HitTest(slot(2)), button(QStringLiteral("_I")));
    EXPECT_EQ(bar->HitTest(slot(1)), nullptr);
}

TEST_F(Designer, RemoveTakesTheIconOffTheFace)
{
    ASSERT_TRUE(design(QStringLiteral("AHHBII")));
    EXPECT_TRUE(bar->Remove(QStringLiteral("H")));
    EXPECT_EQ(bar->ButtonsString(), QStringLiteral("BII"));
    EXPECT_EQ(bar->toolbar->button(0)->ButtonStyle(), ButtonBarButton::Placeholder);
    EXPECT_FALSE(bar->Remove(QStringLiteral("T")));
    EXPECT_EQ(bar->ButtonsString(), QStringLiteral("BII"));
}

TEST_F(Designer, PropertyBagHoldsTheLayoutAtDesignTime)
{
    bar->setUserMode(false);
    bar->resize(700, bar->height());
    bar->ReadProperties({{QStringLiteral("ButtonsString"), QStringLiteral("AHHCTT")}});
    EXPECT_EQ(bar->ButtonsString(), QStringLiteral("AHHCTT"));
    EXPECT_EQ(layout(), QStringLiteral("H.T"));
    EXPECT_EQ(bar->width(), 700);

    QVariantMap bag;
    bar->WriteProperties(bag);
    EXPECT_EQ(bag.value(QStringLiteral("ButtonsString")).toString(), QStringLiteral("AHHCTT"));
    bar->ReadProperties({});
    // The bag still holds the entry from the first write. With an empty layout, writing has to
    // take it out, not just skip it.
    bar->WriteProperties(bag);
    EXPECT_FALSE(bag.contains(QStringLiteral("ButtonsString")));
}

TEST_F(ToolbarEvents, StoredLayoutHasNoEffectAtRunTime)
{
    ASSERT_TRUE(show(SearchDefinition));
    bar->ReadProperties({{QStringLiteral("ButtonsString"), QStringLiteral("AXX")}});
    EXPECT_EQ(bar->ButtonsString(), QStringLiteral("AHHBIILTT"));
    bar->setMaintenanceMode(true);
    bar->setLanguage(QStringLiteral("D"));
    // Setting the text directly does work at run time, here in maintenance mode. It puts the
    // language back to E but leaves maintenance on.
    bar->setButtonsString(QStringLiteral("AXX"));
    EXPECT_EQ(bar->ButtonsString(), QStringLiteral("AXX"));
    EXPECT_TRUE(bar->MaintenanceMode());
    EXPECT_EQ(bar->Language(), QStringLiteral("E"));
}

TEST_F(ToolbarEvents, ShowPopupOpensTheMenuUnderTheButtonOfTheRole)
{
    bar->move(30, 50);
    ASSERT_TRUE(show(SearchDefinition));
    QMenu menu;
    menu.addAction(QStringLiteral("Choose"));
    bar->ShowPopup(&menu, QStringLiteral("Z"));
    EXPECT_FALSE(menu.isVisible());
    bar->ShowPopup(&menu, QStringLiteral("T"));
    // ShowPopup returns while the menu is open, so the geometry can be read straight after. The
    // menu is centred under the button, within 2 pixels for rounding, and hangs from the bar's
    // lower edge.
    ASSERT_TRUE(menu.isVisible());
    const ButtonBarButton* leave = button(QStringLiteral("_T"));
    EXPECT_NEAR(menu.geometry().center().x(), leave->mapToGlobal(leave->rect().center()).x(), 2);
    EXPECT_EQ(menu.geometry().top(), bar->mapToGlobal(QPoint(0, bar->height())).y());
    menu.close();
}

// ---- Set-up and release -------------------------------------------------------------------------

TEST_F(ToolbarEvents, LoadQComSetsTheDefaultsAgain)
{
    ASSERT_TRUE(show(QStringLiteral("088EE®0100®®AHH"), QStringLiteral("088")));
    bar->setLanguage(QStringLiteral("D"));
    bar->setMaintenanceMode(true);
    ASSERT_TRUE(bar->Load_Q_Com());
    EXPECT_EQ(bar->Language(), QStringLiteral("E"));
    EXPECT_EQ(bar->ToolbarKey(), QStringLiteral("001"));
    EXPECT_EQ(bar->CurrentFace(), QStringLiteral("0"));
    EXPECT_FALSE(bar->MaintenanceMode());
    // Definitions already parsed stay.
    bar->setToolbarKey(QStringLiteral("088"));
    EXPECT_NE(bar->Faces(), nullptr);
}

TEST_F(ToolbarEvents, UnloadQComReleasesEverything)
{
    ASSERT_TRUE(show(CatalogueLike, QStringLiteral("088")));
    bar->setButtonVisible(QStringLiteral("A"), false);
    ASSERT_TRUE(bar->Unload_Q_Com());
    EXPECT_EQ(bar->Faces(), nullptr);
    EXPECT_EQ(bar->mo_Buttons(), nullptr);
    EXPECT_EQ(bar->mo_Icons(), nullptr);
    EXPECT_EQ(bar->mo_Languages(), nullptr);
    // The collections are gone, but the toolbar and list widgets remain, emptied; they can still
    // be asked for their counts.
    EXPECT_EQ(bar->toolbar->count(), 0);
    EXPECT_EQ(bar->mo_imgcboLanguage->count(), 0);
    EXPECT_EQ(bar->mo_ilsIcon.count(), 0);
    EXPECT_EQ(bar->toolbar->imageList(), nullptr);
    // Set up again, the bar starts afresh, without the rights of its earlier life.
    ASSERT_TRUE(bar->Load_Q_Com());
    ASSERT_TRUE(show(CatalogueLike, QStringLiteral("088")));
    EXPECT_TRUE(bar->ButtonVisible(QStringLiteral("A")));
}

} // namespace

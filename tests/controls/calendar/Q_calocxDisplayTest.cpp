/*
 * Drives a real Q_calocx on the fixture's host window with mouse clicks and key presses, then
 * compares its cells, texts, colours, position and reported events with literal values. Those
 * literals hold because the fixture fixes today at 14 May 2026 and sets a British, day-first
 * locale. Day cells and weekday headers exist just while the calendar is open, so a test calls
 * open() before it reads or clicks them. The host's signals collect in the shared events list,
 * which a test clears right before the step it measures, or leaves alone to prove that earlier
 * steps reported nothing.
 */
#include "CalendarFixture.h"
#include "CaseLabel.h"
#include "TestOutput.h"
#include "controls/calendar/UpDownButton.h"

#include <QLabel>
#include <QToolButton>
#include <functional>

namespace {

using CalendarDisplay = CalendarFixture;

// Gives 49 for an open calendar (42 day cells and 7 headers) and 0 for a closed one. Both arrays
// are used from index 1, so slot 0 is not looked at.
int cellsThatExist(const Q_calocx* cal)
{
    int count = 0;
    for (int k = 1; k <= 42; ++k)
        count += cal->cal[size_t(k)] ? 1 : 0;
    for (int i = 1; i <= 7; ++i)
        count += cal->jour_semaine[size_t(i)] ? 1 : 0;
    return count;
}

// ---- The month grid --------------------------------------------------------------------------

struct MonthCase
{
    const char* label;
    const char* date;
    // With 1 the cell of the given day turns cyan; with 0 the month is drawn without a mark.
    quint8 origine;
    // Columns run from Monday to Sunday. A month that begins on a Monday starts at cell 8, not 1,
    // so a row of the previous month always stays above it; the other weekdays give 2 for Tuesday
    // up to 7 for Sunday.
    int firstDay; // the cell of day 1
    int length;   // days of the month, in dark blue
    // Text of cell 1, a day of the month before, since day 1 never falls there.
    const char* first;
    // Text of cell 42, a day of the month after.
    const char* last;
    // Equals firstDay + day - 1: for 15/06/2026 that is 8 + 15 - 1 = 22.
    int marked; // the cyan cell, 0 for none
};

// CalendarFixture is already a testing::Test, so just the parameter interface is added;
// TestWithParam would bring in a second Test base.
class CalendarMonths : public CalendarFixture, public ::testing::WithParamInterface<MonthCase>
{
};

TEST_P(CalendarMonths, CellsOfTheMonth)
{
    const MonthCase& c = GetParam();
    open();
    // Has to follow open(), which builds the cells and fills them with today's month.
    cal->calcul_calendrier(c.date, c.origine);
    EXPECT_EQ(cellText(c.firstDay), "01");
    int blue = 0;
    for (int k = 1; k <= 42; ++k) {
        // Half-open range: June 2026 covers cells 8 to 37, and cell 38 is already grey.
        const bool inMonth = k >= c.firstDay && k < c.firstDay + c.length;
        EXPECT_EQ(cellFore(k), inMonth ? kDarkBlue : kGrey) << k;
        blue += inMonth ? 1 : 0;
    }
    EXPECT_EQ(blue, c.length);
    // The unpadded number matches the cell's two-digit text because a month has at least 28 days.
    EXPECT_EQ(cellText(c.firstDay + c.length - 1), QString::number(c.length));
    EXPECT_EQ(cellText(1), c.first);
    EXPECT_EQ(cellText(42), c.last);
    // Counting the cyan cells catches a second mark left over from opening, which had marked
    // today.
    EXPECT_EQ(markedCells(), c.marked ? 1 : 0);
    if (c.marked) {
        EXPECT_EQ(cellBack(c.marked), kCyan);
    }
    EXPECT_EQ(cal->annee->text(), QString::fromUtf8(c.date).right(4));
}

// The corners follow from the start cell and the length. June 2026 starts at cell 8, so cells 1 to
// 7 show 25 to 31 May, and its 30 days end at cell 37, which leaves 1 to 5 July for cells 38 to
// 42. The February rows cover the century rule: 2000 divides by 400 and has 29 days, while 1900
// and 2100 do not and have 28.
INSTANTIATE_TEST_SUITE_P(
    Months, CalendarMonths,
    ::testing::Values(MonthCase{"begins on a Monday", "15/06/2026", 1, 8, 30, "25", "05", 22},
                      MonthCase{"begins on a Sunday", "01/03/2026", 0, 7, 31, "23", "05", 0},
                      MonthCase{"leap February 2000", "10/02/2000", 1, 2, 29, "31", "12", 11},
                      MonthCase{"February 2100 is no leap month", "01/02/2100", 0, 8, 28, "25", "07", 0},
                      MonthCase{"February 1900 is no leap month", "28/02/1900", 1, 4, 28, "29", "11", 31}),
    CaseLabel());

TEST_F(CalendarDisplay, OpeningWithoutADateShowsToday)
{
    open();
    // At the fixture's 96 dpi a pixel is 15 twips, so 2100 twips are 140 pixels.
    EXPECT_EQ(cal->height(), Twips::toPixelsY(2100));
    EXPECT_EQ(cellsThatExist(cal), 49);
    EXPECT_EQ(cal->mois->text(), "May");
    EXPECT_EQ(cal->annee->text(), "2026");
    // 1 May 2026 is a Friday, cell 5, which puts the 14th in cell 5 + 13 = 18.
    EXPECT_EQ(cellText(18), "14");
    EXPECT_EQ(cellBack(18), kCyan);
    EXPECT_EQ(markedCells(), 1);
    EXPECT_EQ(cal->aujourdhui1->text(), "Thu 14 May 2026");
    EXPECT_EQ(cal->aujourdhui->text(), "14/05/2026");
    QStringList headers;
    for (int i = 1; i <= 7; ++i)
        headers << cal->jour_semaine[size_t(i)]->text();
    EXPECT_EQ(headers, (QStringList{"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"}));
    EXPECT_TRUE(cal->mois_precedent->isVisible());
    EXPECT_FALSE(cal->annee_UpDown->isVisible());
    // Opening downwards and closing by the button report the date, and move nothing.
    click(cal->cde_select);
    EXPECT_EQ(cal->height(), Twips::toPixelsY(350));
    EXPECT_EQ(cellsThatExist(cal), 0);
    // The list was not cleared in this test, so the single entry also shows that opening reported
    // nothing.
    EXPECT_EQ(events, QStringList{"datechangee"});
}

TEST_F(CalendarDisplay, TodayLineOfAMonthFirstMachineInDutch)
{
    // The order of day and month comes from the machine's locale, the names from the calendar's
    // language. Hence Dutch names in American order here, against "Thu 14 May 2026" on the British
    // machine.
    LocaleScope american(QLocale::English, QLocale::UnitedStates);
    cal->setLanguage("D");
    open();
    EXPECT_EQ(cal->aujourdhui1->text(), "don mei 14 2026");
    EXPECT_EQ(cal->aujourdhui->text(), "05/14/2026");
    EXPECT_EQ(cal->jour_semaine[1]->text(), "maa");
}

TEST_F(CalendarDisplay, NavigationNeverMarksADay)
{
    cal->setDate_courte("25/12/2026");
    open();
    EXPECT_EQ(cal->mois->text(), "December");
    // 1 December 2026 is a Tuesday, cell 2, so the 25th is in cell 2 + 24 = 26.
    EXPECT_EQ(cellBack(26), kCyan);
    click(cal->mois_suivant);
    EXPECT_EQ(cal->mois->text(), "January");
    EXPECT_EQ(cal->annee->text(), "2027");
    click(cal->mois_precedent);
    EXPECT_EQ(cal->mois->text(), "December");
    EXPECT_EQ(cal->annee->text(), "2026");
    // December is shown again and still holds the chosen date, yet stays unmarked: the mark comes
    // with opening, not from comparing the shown month with the date.
    EXPECT_EQ(markedCells(), 0);
    click(cal->mois_precedent);
    EXPECT_EQ(cal->mois->text(), "November");
    // The date itself does not move, and nothing is reported.
    EXPECT_EQ(cal->date_courte(), "25/12/2026");
    EXPECT_TRUE(events.isEmpty());
}

TEST_F(CalendarDisplay, YearModeAndItsButtons)
{
    cal->setDate_courte("10/03/2026");
    open();
    // A click on the year swaps the month arrows for the two year spinners; a click on the month
    // name, further down, swaps them back.
    click(cal->annee);
    EXPECT_TRUE(cal->annee_UpDown->isVisible());
    EXPECT_TRUE(cal->annee_UpDown10->isVisible());
    EXPECT_FALSE(cal->mois_precedent->isVisible());
    EXPECT_FALSE(cal->mois_suivant->isVisible());
    struct Step
    {
        QToolButton* button;
        const char* year;
    };
    // The steps build on each other, so their order matters: 2026, 2027, 2037, 2027, 2026, 2025.
    for (const Step& s : {Step{cal->annee_UpDown->up(), "2027"}, Step{cal->annee_UpDown10->up(), "2037"},
                          Step{cal->annee_UpDown10->down(), "2027"}, Step{cal->annee_UpDown->down(), "2026"},
                          Step{cal->annee_UpDown->down(), "2025"}}) {
        click(s.button);
        EXPECT_EQ(cal->annee->text(), s.year);
    }
    EXPECT_EQ(cal->mois->text(), "March");
    // 1 March 2025 is a Saturday.
    EXPECT_EQ(cellText(6), "01");
    EXPECT_EQ(markedCells(), 0);
    click(cal->mois);
    EXPECT_TRUE(cal->mois_precedent->isVisible());
    EXPECT_FALSE(cal->annee_UpDown->isVisible());
    // Every opening starts in month mode.
    click(cal->annee);
    // Closes the calendar while it is still in year mode; open() then requires a closed calendar.
    click(cal->cde_select);
    open();
    EXPECT_TRUE(cal->mois_precedent->isVisible());
    EXPECT_FALSE(cal->annee_UpDown->isVisible());
}

// ---- Picking a day ---------------------------------------------------------------------------

struct PickCase
{
    const char* label;
    const char* shown; // the month navigated to, as a short date
    int cell;
    const char* chosen;
    // The long text that the entry box shows after the pick.
    const char* box;
};

class CalendarPicks : public CalendarFixture, public ::testing::WithParamInterface<PickCase>
{
};

TEST_P(CalendarPicks, PicksTheDayOfTheCell)
{
    const PickCase& c = GetParam();
    open();
    // Shows the month without choosing a date; the click on the cell does that.
    cal->calcul_calendrier(c.shown, 0);
    click(cal->cal[size_t(c.cell)]);
    EXPECT_EQ(cal->date_courte(), c.chosen);
    EXPECT_EQ(cal->date_longue(), c.box);
    EXPECT_EQ(cal->ShortDateCopy(), "");
    EXPECT_EQ(events, QStringList{"datechangee"});
    EXPECT_EQ(cal->height(), Twips::toPixelsY(350));
    EXPECT_EQ(cellsThatExist(cal), 0);
}

// Grey cells must carry the year across. 1 January 2027 is a Friday in cell 5, so cell 2 lies
// three days earlier, on 29 December 2026. December 2026 fills cells 2 to 32, so cell 35 is 3
// January 2027.
INSTANTIATE_TEST_SUITE_P(
    Cells, CalendarPicks,
    ::testing::Values(
        PickCase{"day of the month", "01/05/2026", 18, "14/05/2026", "14 May 2026"},
        PickCase{"grey day of the month before", "01/01/2027", 2, "29/12/2026", "29 December 2026"},
        PickCase{"grey day of the month after", "01/12/2026", 35, "03/01/2027", "03 January 2027"},
        PickCase{"grey day after a mid-year month", "01/05/2026", 38, "03/06/2026", "03 June 2026"}),
    CaseLabel());

struct PickRangeCase
{
    const char* label;
    const char* month;
    int cell;
    const char* chosen;
    // The cases place the upper limit between 06/06/2079, still inside, and 07/06/2079, outside.
    bool outside;
};

class CalendarPickRange : public CalendarFixture, public ::testing::WithParamInterface<PickRangeCase>
{
};

// A picked day is measured as a whole date too; outside the range it stays chosen and the focus
// goes to the entry box. Here a pop-up has the focus, which leaves the calendar open.
TEST_P(CalendarPickRange, FocusGoesToTheBoxOutsideTheRange)
{
    const PickRangeCase& c = GetParam();
    open();
    other->setFocus(Qt::PopupFocusReason);
    ASSERT_TRUE(isOpen());
    cal->calcul_calendrier(c.month, 0);
    click(cal->cal[size_t(c.cell)]);
    EXPECT_EQ(cal->date_courte(), c.chosen);
    // The focus is the one visible difference: date and event are the same inside and outside the
    // range.
    EXPECT_EQ(cal->date_choisie->hasFocus(), c.outside);
    EXPECT_EQ(events, QStringList{"datechangee"});
}

// 1 March 2090 is a Wednesday, 1 June 2079 a Thursday.
INSTANTIATE_TEST_SUITE_P(
    Days, CalendarPickRange,
    ::testing::Values(PickRangeCase{"early month far after", "01/03/2090", 17, "15/03/2090", true},
                      PickRangeCase{"day after the last", "01/06/2079", 10, "07/06/2079", true},
                      PickRangeCase{"last day", "01/06/2079", 9, "06/06/2079", false},
                      PickRangeCase{"before 1900", "01/12/1899", 10, "06/12/1899", true}),
    CaseLabel());

TEST_F(CalendarDisplay, PickOnAMonthFirstMachine)
{
    LocaleScope american(QLocale::English, QLocale::UnitedStates);
    cal->setLanguage("E");
    open();
    click(cal->cal[18]);
    // The short date stays day/month/year on any of the tested machines; the long text takes the
    // machine's order.
    EXPECT_EQ(cal->date_courte(), "14/05/2026");
    EXPECT_EQ(cal->date_longue(), "May 14 2026");
}

// ---- Opening upwards and inside a container --------------------------------------------------

TEST_F(CalendarDisplay, OpeningUpwardsAsksTheHostToMove)
{
    cal->setOpening_toward_top(1);
    const int closedTop = cal->y();
    const int closedBottom = cal->geometry().bottom();
    open();
    // The height grows by 1750 twips, from 350 to 2100, but the move is 1770. The extra 20 twips,
    // a little over a pixel, lift the open calendar's lower edge slightly above the closed one's.
    EXPECT_EQ(events, QStringList{"changeposition -1770"});
    // The fixture's handler noted the height during the signal: the host is asked to move while
    // the calendar still has its closed height.
    EXPECT_EQ(heightAtMove, Twips::toPixelsY(350));
    // Upwards the layout is turned over: today's line at the top, then headers and cells, with the
    // entry box at the bottom where the closed control was.
    EXPECT_EQ(cal->date_choisie->y(), Twips::toPixelsY(1785));
    EXPECT_EQ(cal->cal[1]->y(), Twips::toPixelsY(700));
    EXPECT_EQ(cal->jour_semaine[1]->y(), Twips::toPixelsY(500));
    EXPECT_EQ(cal->aujourdhui1->y(), 0);
    // The open calendar ends just above where the closed one ended.
    EXPECT_LE(cal->geometry().bottom(), closedBottom);
    EXPECT_GE(cal->geometry().bottom(), closedBottom - 2);

    events.clear();
    click(cal->cde_select);
    EXPECT_EQ(events, QStringList{"changeposition 1770"});
    // The two moves are equal and opposite, so a host that adds each one gets its old position
    // back.
    EXPECT_EQ(cal->y(), closedTop);
    EXPECT_EQ(cal->date_choisie->y(), 0);
    EXPECT_EQ(cal->aujourdhui1->y(), Twips::toPixelsY(1860));
}

// Opened by its button while the focus was elsewhere, the calendar still closes when the user
// clicks anywhere else, and an upward one goes back down.
TEST_F(CalendarDisplay, OpenedFromElsewhereItClosesWhenTheFocusGoesOn)
{
    cal->setOpening_toward_top(1);
    const int closedTop = cal->y();
    other->setFocus();
    open();
    EXPECT_NE(cal->y(), closedTop);
    events.clear();
    click(other);
    EXPECT_TRUE(other->hasFocus());
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(events, QStringList{"changeposition 1770"});
    EXPECT_EQ(cal->y(), closedTop);
}

TEST_F(CalendarDisplay, EveryClosingOfAnEmbeddedCalendarIsReported)
{
    cal->setLimited_as_embedded(1);
    // Returns a copy of the events, so the clear() of the next round cannot touch a result. The
    // list includes what opening reported.
    auto openAndClose = [&](const std::function<void()>& close) {
        events.clear();
        open();
        close();
        return events;
    };
    EXPECT_EQ(openAndClose([&] { click(cal->cde_select); }),
              (QStringList{"inoutcontainer 1", "datechangee", "inoutcontainer 0"}));
    EXPECT_EQ(openAndClose([&] { click(cal->cal[18]); }),
              (QStringList{"inoutcontainer 1", "datechangee", "inoutcontainer 0"}));
    EXPECT_EQ(openAndClose([&] { click(cal->raz_selection); }),
              (QStringList{"inoutcontainer 1", "datechangee", "datechangee", "inoutcontainer 0"}));
    // leave() works by taking the focus away, so the focus must be inside the calendar first. This
    // way of closing reports no date, just the container event.
    cal->date_choisie->setFocus();
    EXPECT_EQ(openAndClose([&] { leave(); }), (QStringList{"inoutcontainer 1", "inoutcontainer 0"}));
    EXPECT_FALSE(isOpen());
}

TEST_F(CalendarDisplay, ClearButtonClearsAndReportsTwice)
{
    cal->setOpening_toward_top(1);
    cal->setDate_courte("25/12/2026");
    open();
    // Drops the move that opening asked for, so the list below starts with the click on the clear
    // button.
    events.clear();
    click(cal->raz_selection);
    // Both date reports come before the move back down.
    EXPECT_EQ(events, (QStringList{"datechangee", "datechangee", "changeposition 1770"}));
    EXPECT_EQ(cal->date_courte(), "");
    EXPECT_EQ(cal->date_longue(), "");
    EXPECT_EQ(cal->date_dt(), Value::zeroDate());
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(cal->date_choisie->y(), 0);
}

// ---- The entry box ---------------------------------------------------------------------------

TEST_F(CalendarDisplay, EnterReadsTheBoxByItsText)
{
    // Read day first as 5 December; with no year typed, the result carries the clock's 2026.
    typeAndEnter("0512");
    EXPECT_EQ(cal->date_courte(), "05/12/2026");
    EXPECT_EQ(cal->date_longue(), "05 December 2026");
    // Once from the digit entry, once from Enter.
    EXPECT_EQ(events, (QStringList{"datechangee", "datechangee"}));

    events.clear();
    typeAndEnter("5 march 2026");
    EXPECT_EQ(cal->date_courte(), "05/03/2026");
    EXPECT_EQ(cal->date_longue(), "05 March 2026");
    EXPECT_EQ(events, QStringList{"datechangee"});

    events.clear();
    typeAndEnter("nonsense");
    EXPECT_EQ(boxes.texts(), QStringList{kRefusal.arg("nonsense")});
    // A refused text leaves the last good date in place, though Enter still reports once.
    EXPECT_EQ(cal->date_courte(), "05/03/2026");
    EXPECT_EQ(events, QStringList{"datechangee"});
}

// A refused entry empties the box; neither Enter on the empty box nor leaving it may clear the
// date, or the host's day would become the zero date without a word.
TEST_F(CalendarDisplay, AnEmptiedBoxKeepsTheDate)
{
    cal->setDate_courte("14/05/2026");
    // Day first this is day 5 of month 13, which does not exist.
    typeAndEnter("0513");
    EXPECT_EQ(boxes.texts(), QStringList{kRefusal.arg("0513")});
    EXPECT_EQ(cal->date_longue(), "");
    EXPECT_TRUE(cal->date_choisie->hasFocus());

    events.clear();
    QTest::keyClick(cal->date_choisie, Qt::Key_Return);
    EXPECT_EQ(cal->date_courte(), "14/05/2026");
    EXPECT_EQ(cal->date_longue(), "14 May 2026");
    EXPECT_EQ(events, QStringList{"datechangee"});

    cal->date_choisie->clear();
    leave();
    EXPECT_EQ(cal->date_dt(), QDateTime(QDate(2026, 5, 14), QTime(0, 0)));
    EXPECT_EQ(cal->date_longue(), "14 May 2026");
    // Still just the message for "0513": neither Enter on the empty box nor leaving it raised
    // another.
    EXPECT_EQ(boxes.shown().size(), 1u);
}

TEST_F(CalendarDisplay, LeavingTheBoxReadsItWithoutEnter)
{
    cal->date_choisie->setFocus();
    QTest::keyClicks(cal->date_choisie, "3 June 2026");
    // Cleared after the typing, so that just the reports caused by leaving count.
    events.clear();
    leave();
    EXPECT_EQ(cal->date_courte(), "03/06/2026");
    EXPECT_EQ(cal->date_longue(), "03 June 2026");
    // The long entry reports nothing; leaving the closed control after typing reports once.
    EXPECT_EQ(events, QStringList{"datechangee"});
    EXPECT_FALSE(cal->Typed());
}

TEST_F(CalendarDisplay, LeavingAnOpenCalendarClosesItSilently)
{
    // Without the focus in the box before opening, leave() would take nothing away from the
    // calendar.
    cal->date_choisie->setFocus();
    open();
    events.clear();
    leave();
    EXPECT_FALSE(isOpen());
    EXPECT_TRUE(events.isEmpty());

    // A pick changes the box's text, so leaving the closed control afterwards reports once more.
    cal->date_choisie->setFocus();
    open();
    click(cal->cal[20]);
    EXPECT_EQ(cal->date_courte(), "16/05/2026");
    events.clear();
    leave();
    EXPECT_EQ(events, QStringList{"datechangee"});
    // A third visit with no change to the text: leaving now reports nothing, so the report depends
    // on a changed text and not on the loss of focus alone.
    cal->date_choisie->setFocus();
    events.clear();
    leave();
    EXPECT_TRUE(events.isEmpty());
}

TEST_F(CalendarDisplay, LockingAndDisabling)
{
    cal->setDate_courte("25/12/2026");
    // Locking and disabling both turn Enabled() off and keep the button from opening, but they act
    // differently on the box: locking makes it read-only, disabling disables the widget itself.
    cal->setDate_locked(1);
    EXPECT_TRUE(cal->date_choisie->isReadOnly());
    EXPECT_FALSE(cal->Enabled());
    click(cal->cde_select);
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(cal->date_courte(), "25/12/2026");
    cal->setDate_locked(0);
    EXPECT_FALSE(cal->date_choisie->isReadOnly());
    EXPECT_TRUE(cal->Enabled());

    cal->setCalendarEnabled(false);
    EXPECT_FALSE(cal->Enabled());
    EXPECT_FALSE(cal->date_choisie->isEnabled());
    click(cal->cde_select);
    EXPECT_FALSE(isOpen());
    cal->setCalendarEnabled(true);
    EXPECT_TRUE(cal->date_choisie->isEnabled());
    // Serves as the final check, since open() itself asserts that the calendar opens.
    open();
}

// ---- Screenshots -----------------------------------------------------------------------------

TEST_F(CalendarDisplay, ScreenshotOfTheOpenCalendar)
{
    cal->setDate_courte("23/09/2026");
    open();
    const QImage down = cal->grab().toImage();
    ASSERT_TRUE(down.save(testOutputFile("calendar_open.png")));
    EXPECT_EQ(down.height(), Twips::toPixelsY(2100));
    // Closed before the direction changes, because the next open() requires a closed calendar.
    click(cal->cde_select);

    cal->setLanguage("F");
    cal->setOpening_toward_top(1);
    open();
    const QImage up = cal->grab().toImage();
    ASSERT_TRUE(up.save(testOutputFile("calendar_open_upwards_french.png")));
    click(cal->cde_select);
    const QImage closed = cal->grab().toImage();
    ASSERT_TRUE(closed.save(testOutputFile("calendar_closed.png")));
}

} // namespace

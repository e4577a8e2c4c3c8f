/*
 * Plays the user of the Dates dialog with mouse clicks and checks what the host gets back. The
 * host and the dialog share two globals: DateChoiceText carries the date in and out, DateChoiceOK
 * tells a saved choice from a cancelled one. The tests cover a scrolling list of days, separate
 * lists for day, month and year, and a reset that clears the date. Today is fixed and message
 * boxes are answered by a script, so the results depend neither on the calendar nor on a person.
 */
#include "controls/dates/Dates.h"
#include "CaseLabel.h"
#include "ScreenShot.h"
#include "TestOutput.h"
#include "controls/calendar/DateClock.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/Twips.h"
#include "shared/Globals.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace {

const QString kInvalidDate = QStringLiteral("This is not a valid date. Please give another value.");

// The dialog as a shipment editor shows it for its date field, on a day that is Thursday
// 14 May 2026. Message boxes are answered by a script.
class DatesDialog : public ::testing::Test
{
protected:
    // Makes sizes independent of the screen: at 96 DPI one pixel is 15 twips (1440 / 96).
    void SetUp() override { Twips::setDpiOverride(96); }

    void TearDown() override
    {
        // The dialog goes before the DPI setting and the globals it works with. All of these
        // outlive a single test and would otherwise carry over into the next one.
        dialog.reset();
        Twips::setDpiOverride(0);
        Globals::DateChoiceText.clear();
        Globals::DateChoiceOK = false;
    }

    // The host's side: the field's text goes in, the flag is cleared, the dialog is shown.
    void showFor(const QString& field)
    {
        // The text has to be in place before the dialog is built and shown, since that is when it
        // picks its start date. A test may call this several times; each call replaces the dialog
        // before it.
        Globals::DateChoiceText = field;
        Globals::DateChoiceOK = false;
        dialog = std::make_unique<Dates>();
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    }

    static QStringList entries(const QListWidget* list)
    {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts << list->item(i)->text();
        return texts;
    }

    // Empty when nothing is selected. A list widget can have a current entry that is not selected,
    // so both are checked.
    static QString selected(const QListWidget* list)
    {
        const QListWidgetItem* item = list->currentItem();
        return item && item->isSelected() ? item->text() : QString();
    }

    static void click(QAbstractButton* button)
    {
        // Aims near the left edge, where a radio button has its indicator; a click in the middle
        // of a wide one could miss its active area.
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(6, button->height() / 2));
    }

    // Clicks the entry with that text, as the user does after scrolling to it.
    static void pick(QListWidget* list, const QString& text, bool twice = false)
    {
        // QListWidget::item gives null for a row outside the list, so a text that is not there
        // stops at the check below and is not clicked by mistake.
        QListWidgetItem* item = list->item(Globals::FindListBoxItem(list, text));
        ASSERT_NE(item, nullptr) << qPrintable(text);
        // The entry's rectangle is measured in the viewport, so it has to be scrolled into view
        // first and the click goes to the viewport, not to the list.
        list->scrollToItem(item);
        const QPoint at = list->visualItemRect(item).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        // A widget's double click arrives alone; the window system sends it after a click.
        if (twice)
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    }

    bool closedWith(QDialog::DialogCode code) const
    {
        // A new QDialog already has the result Rejected, so the result alone would not prove that
        // the dialog was closed.
        return !dialog->isVisible() && dialog->result() == code;
    }

    // Empty unless a test needs another today; it is then set before showFor(), so the new dialog
    // sees it.
    std::optional<DateClock::Fixed> otherDay;
    DateClock::Fixed clock{QDate(2026, 5, 14)};
    MessageBox::Script boxes;
    std::unique_ptr<Dates> dialog;
};

// ---- List mode -------------------------------------------------------------------------------

TEST_F(DatesDialog, ListModeStartsAtTheMonthOfTheHostsDate)
{
    showFor("15/03/2020");
    EXPECT_EQ(dialog->FormHeight(), 5880);
    EXPECT_TRUE(dialog->opt_List->isChecked());
    EXPECT_TRUE(dialog->lst_date->isVisible());
    EXPECT_TRUE(dialog->lbl_Info->isVisible());
    EXPECT_FALSE(dialog->lst_Day->isVisible());
    const QStringList days = entries(dialog->lst_date);
    // The list starts on the first of the host's month and holds 60 days: 31 in March and 29 in
    // April, hence the end on 29/04/2020.
    ASSERT_EQ(days.size(), 60);
    EXPECT_EQ(days.first(), "01/03/2020");
    EXPECT_EQ(days.last(), "29/04/2020");
    EXPECT_EQ(selected(dialog->lst_date), "15/03/2020");
    EXPECT_EQ(MousePointer::current(), MousePointer::Default);
}

TEST_F(DatesDialog, ListModeWithoutADateStartsThisMonth)
{
    showFor("");
    const QStringList days = entries(dialog->lst_date);
    EXPECT_EQ(days.first(), "01/05/2026");
    EXPECT_EQ(days.size(), 60);
    // An empty text selects today, yet the list still begins on the first of the month.
    EXPECT_EQ(selected(dialog->lst_date), "14/05/2026");
}

TEST_F(DatesDialog, ListModeWithATextThatIsNoDate)
{
    // "15/3/2020" names a real day, but its month lacks the leading zero of dd/MM/yyyy. Like the
    // impossible dates it falls back to the current month and, unlike an empty text, selects
    // nothing.
    for (const char* text : {"hello", "32/13/2026", "15/3/2020", "01/00/2026"}) {
        showFor(text);
        EXPECT_EQ(entries(dialog->lst_date).first(), "01/05/2026") << text;
        EXPECT_EQ(selected(dialog->lst_date), "") << text;
    }
}

TEST_F(DatesDialog, PagingKeepsTheDaysInOrder)
{
    showFor("15/03/2020");
    click(dialog->pic_down);
    QStringList days = entries(dialog->lst_date);
    // Paging down appends 60 days: 30 April, the 31 of May and 28 of June. The selection moves to
    // the new last day.
    ASSERT_EQ(days.size(), 120);
    EXPECT_EQ(days[60], "30/04/2020");
    EXPECT_EQ(days.last(), "28/06/2020");
    EXPECT_EQ(selected(dialog->lst_date), "28/06/2020");

    click(dialog->pic_up);
    days = entries(dialog->lst_date);
    // Paging up puts 60 days in front, 31 of January and 29 of February 2020, and selects the new
    // first day. The old first entry moves to index 60.
    ASSERT_EQ(days.size(), 180);
    EXPECT_EQ(days.first(), "01/01/2020");
    EXPECT_EQ(days[59], "29/02/2020");
    EXPECT_EQ(days[60], "01/03/2020");
    EXPECT_EQ(selected(dialog->lst_date), "01/01/2020");
    // Each entry must be the day after the one before it, which would expose a gap or a repeated
    // day where the pages meet.
    for (int i = 1; i < days.size(); ++i)
        EXPECT_EQ(QDate::fromString(days[i - 1], "dd/MM/yyyy").addDays(1),
                  QDate::fromString(days[i], "dd/MM/yyyy"));
}

// ---- Direct mode -----------------------------------------------------------------------------

struct SelectionCase
{
    const char* label;
    const char* text;
    const char* day;
    const char* month;
    const char* year;
};

class DirectSelection : public DatesDialog, public ::testing::WithParamInterface<SelectionCase>
{
};

TEST_P(DirectSelection, ListsSelectTheHostsDate)
{
    const SelectionCase& c = GetParam();
    showFor(c.text);
    click(dialog->opt_Direct);
    EXPECT_EQ(dialog->FormHeight(), 4760);
    EXPECT_FALSE(dialog->lst_date->isVisible());
    EXPECT_TRUE(dialog->lst_Year->isVisible());
    EXPECT_EQ(selected(dialog->lst_Day), c.day);
    EXPECT_EQ(selected(dialog->lst_Month), c.month);
    EXPECT_EQ(selected(dialog->lst_Year), c.year);
}

// With today in 2026 the year list runs from 2001 to 2051. A year outside it leaves day and month
// unselected too, although 10 or 15 is in their lists, so no half date appears.
INSTANTIATE_TEST_SUITE_P(Texts, DirectSelection,
                         ::testing::Values(SelectionCase{"a date", "15/03/2020", "15", "03", "2020"},
                                           SelectionCase{"empty gives today", "", "14", "05", "2026"},
                                           SelectionCase{"a year after 2020", "03/07/2024", "03", "07",
                                                         "2024"},
                                           SelectionCase{"a year before the list", "10/10/1965", "", "", ""},
                                           SelectionCase{"a year after the list", "15/03/2090", "", "", ""},
                                           SelectionCase{"no date", "hello", "", "", ""}),
                         CaseLabel());

TEST_F(DatesDialog, YearsAroundToday)
{
    showFor("");
    click(dialog->opt_Direct);
    QStringList years = entries(dialog->lst_Year);
    // 25 years on either side of today's year and that year itself: 2026 gives 2001 to 2051, and
    // 2043 below gives 2018 to 2068.
    EXPECT_EQ(years.size(), 51);
    EXPECT_EQ(years.first(), "2001");
    EXPECT_EQ(years.last(), "2051");

    // Back and forth between the modes fills each list once.
    for (int i = 0; i < 3; ++i) {
        click(dialog->opt_List);
        click(dialog->opt_Direct);
    }
    // The day list has 31 entries whatever the month; whether a day fits its month is checked on
    // saving.
    EXPECT_EQ(dialog->lst_Day->count(), 31);
    EXPECT_EQ(dialog->lst_Month->count(), 12);
    EXPECT_EQ(dialog->lst_Year->count(), 51);

    otherDay.emplace(QDate(2043, 1, 2));
    showFor("");
    click(dialog->opt_Direct);
    years = entries(dialog->lst_Year);
    EXPECT_EQ(years.first(), "2018");
    EXPECT_EQ(years.last(), "2068");
    EXPECT_EQ(selected(dialog->lst_Year), "2043");
}

struct DirectCase
{
    const char* label;
    // Year of the fixed today, which decides the years on offer. To pick 2100 the cases use 2090,
    // whose list runs from 2065 to 2115.
    int todayYear;
    const char* day;
    const char* month;
    const char* year;
    bool accepted;
};

class DirectSave : public DatesDialog, public ::testing::WithParamInterface<DirectCase>
{
};

TEST_P(DirectSave, OnlyDaysOfTheMonthAreSaved)
{
    const DirectCase& c = GetParam();
    otherDay.emplace(QDate(c.todayYear, 6, 1));
    // A date that none of the cases picks, so a host text left alone can be told from one that was
    // written.
    showFor("01/06/2019");
    click(dialog->opt_Direct);
    pick(dialog->lst_Day, c.day);
    pick(dialog->lst_Month, c.month);
    pick(dialog->lst_Year, c.year);
    click(dialog->pic_Save);
    // The entries already carry their leading zeros, so joining them gives the exact text the host
    // receives.
    const QString date = QStringLiteral("%1/%2/%3").arg(c.day, c.month, c.year);
    if (c.accepted) {
        EXPECT_TRUE(boxes.shown().empty());
        EXPECT_TRUE(Globals::DateChoiceOK);
        EXPECT_EQ(Globals::DateChoiceText, date);
        EXPECT_TRUE(closedWith(QDialog::Accepted));
        return;
    }
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, kInvalidDate);
    EXPECT_EQ(boxes.shown()[0].buttons, MessageBox::vbOKOnly);
    // A refusal keeps the dialog open for a correction.
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(MousePointer::current(), MousePointer::Default);
    // The refused date leaves the host's values alone, so leaving by the quit button keeps
    // the host's field as it was.
    EXPECT_FALSE(Globals::DateChoiceOK);
    EXPECT_EQ(Globals::DateChoiceText, "01/06/2019");
    click(dialog->pic_quit);
    EXPECT_TRUE(closedWith(QDialog::Rejected));
    EXPECT_FALSE(Globals::DateChoiceOK);
    EXPECT_EQ(Globals::DateChoiceText, "01/06/2019");
}

// The February cases follow the leap year rule: 2020 divides by 4, 2000 by 400, while 2100 divides
// by 100 but not by 400 and has 28 days.
INSTANTIATE_TEST_SUITE_P(
    Dates, DirectSave,
    ::testing::Values(DirectCase{"31 April", 2020, "31", "04", "2020", false},
                      DirectCase{"30 April", 2020, "30", "04", "2020", true},
                      DirectCase{"29 February of a leap year", 2020, "29", "02", "2020", true},
                      DirectCase{"29 February 2000", 2020, "29", "02", "2000", true},
                      DirectCase{"29 February 2019", 2020, "29", "02", "2019", false},
                      DirectCase{"29 February 2100", 2090, "29", "02", "2100", false},
                      DirectCase{"28 February 2100", 2090, "28", "02", "2100", true},
                      DirectCase{"a day this year", 2026, "14", "05", "2026", true},
                      DirectCase{"31 December two years on", 2026, "31", "12", "2028", true}),
    CaseLabel());

TEST_F(DatesDialog, DirectSaveWithoutASelectionIsRefused)
{
    // 1965 is before the first year on offer, so the three lists open without a selection and
    // there is no date to put together.
    showFor("10/10/1965");
    click(dialog->opt_Direct);
    click(dialog->pic_Save);
    EXPECT_EQ(boxes.texts(), QStringList{kInvalidDate});
    EXPECT_TRUE(dialog->isVisible());
    // Correcting the choice then saves it.
    pick(dialog->lst_Day, "10");
    pick(dialog->lst_Month, "10");
    pick(dialog->lst_Year, "2010");
    click(dialog->pic_Save);
    EXPECT_TRUE(Globals::DateChoiceOK);
    EXPECT_EQ(Globals::DateChoiceText, "10/10/2010");
}

// ---- Save, reset and quit --------------------------------------------------------------------

TEST_F(DatesDialog, SavingTheClickedDay)
{
    showFor("15/03/2020");
    // A single click only selects; the host's text changes with the save button.
    pick(dialog->lst_date, "20/03/2020");
    click(dialog->pic_Save);
    EXPECT_TRUE(Globals::DateChoiceOK);
    EXPECT_EQ(Globals::DateChoiceText, "20/03/2020");
    EXPECT_TRUE(closedWith(QDialog::Accepted));
}

TEST_F(DatesDialog, DoubleClickSavesTheDay)
{
    showFor("");
    // The double click saves and closes by itself, without the save button.
    pick(dialog->lst_date, "02/06/2026", true);
    EXPECT_TRUE(Globals::DateChoiceOK);
    EXPECT_EQ(Globals::DateChoiceText, "02/06/2026");
    EXPECT_TRUE(closedWith(QDialog::Accepted));
}

TEST_F(DatesDialog, SaveWithoutASelectedDayHandsBackAnEmptyDate)
{
    showFor("hello");
    click(dialog->pic_Save);
    // Saving with nothing selected is a valid answer in list mode: the flag is set and the text is
    // empty, which tells the host to clear its field. Direct mode refuses the same situation with
    // a message.
    EXPECT_TRUE(Globals::DateChoiceOK);
    EXPECT_EQ(Globals::DateChoiceText, "");
    EXPECT_TRUE(closedWith(QDialog::Accepted));
}

TEST_F(DatesDialog, ResetHandsBackAnEmptyDate)
{
    showFor("15/03/2020");
    click(dialog->opt_Reset);
    EXPECT_EQ(dialog->FormHeight(), 1752);
    // Only the buttons and the choice of mode remain in view.
    EXPECT_LE(dialog->Frame1->geometry().bottom(), dialog->height());
    // The day list now starts at or below the lower edge of the shortened dialog, out of sight.
    EXPECT_GE(dialog->lst_date->y(), dialog->height());
    click(dialog->pic_Save);
    EXPECT_TRUE(Globals::DateChoiceOK);
    // The host's 15/03/2020 is dropped, even though it was selected when the dialog opened.
    EXPECT_EQ(Globals::DateChoiceText, "");
    EXPECT_TRUE(closedWith(QDialog::Accepted));
}

TEST_F(DatesDialog, QuitLeavesTheHostsValues)
{
    showFor("15/03/2020");
    // A day picked before quitting must not reach the host.
    pick(dialog->lst_date, "20/03/2020");
    click(dialog->pic_quit);
    EXPECT_FALSE(Globals::DateChoiceOK);
    EXPECT_EQ(Globals::DateChoiceText, "15/03/2020");
    EXPECT_TRUE(closedWith(QDialog::Rejected));
}

// ---- Screenshots -----------------------------------------------------------------------------

// The dialog has English texts only, whatever the host's language; none of them is cut.
TEST_F(DatesDialog, ScreenshotsOfTheModes)
{
    showFor("23/09/2026");
    // The returned entries name the texts that do not fit. They are collected over the three
    // modes, so one failure reports them together.
    QStringList cut = saveScreenShot(dialog.get(), QStringLiteral("dates_list.png"));
    click(dialog->opt_Direct);
    cut += saveScreenShot(dialog.get(), QStringLiteral("dates_direct.png"));
    click(dialog->opt_Reset);
    cut += saveScreenShot(dialog.get(), QStringLiteral("dates_reset.png"));
    EXPECT_TRUE(cut.isEmpty()) << cut.join(QStringLiteral(", ")).toStdString();
}

} // namespace

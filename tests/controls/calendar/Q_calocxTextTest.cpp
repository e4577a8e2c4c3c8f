/*
 * Drives the calendar control with written and typed dates and compares what it makes of them:
 * names, short and long forms, refusals and errors. In the table-driven suites each row holds an
 * input with its expected result, and the test calls the control's reader directly instead of
 * sending keys. A locale has to be in force before the language is written, because that write is
 * the moment the control takes over the machine's date order. The expected results then come from
 * three places: the control's date, its entry box (read back by date_longue), and the events and
 * message boxes recorded by the fixture. Partly typed dates are completed from a current day of 14
 * May 2026.
 */
#include "CalendarFixture.h"
#include "CaseLabel.h"

#include <QLabel>
#include <functional>

namespace {

using CalendarText = CalendarFixture;

// ---- Languages and names ---------------------------------------------------------------------

struct LanguageCase
{
    // Goes into the test's name; googletest needs distinct names within a suite, so two rows may
    // not share a label.
    const char* label;
    // Given to setLanguage unchanged. A small or unknown letter is valid input here and is
    // expected to give the English names.
    const char* code;
    const char* monday;
    const char* sunday;
    const char* january;
    const char* september;
    // August stands for the round trip from name to number and back, because its French form has
    // an accented letter whose case must change too.
    const char* august;
};

// Runs once for each language code; the names are UTF-8 and must be compared as such, or the
// accents would not match.
class CalendarLanguages : public CalendarFixture, public ::testing::WithParamInterface<LanguageCase>
{
};

TEST_P(CalendarLanguages, NamesOfTheLanguage)
{
    // Writing the language replaces the names in use, so every lookup below depends on it.
    const LanguageCase& c = GetParam();
    cal->setLanguage(QString::fromUtf8(c.code));
    // 18 May 2026 is a Monday and 24 May 2026 the Sunday of the same week, so both ends of the
    // list of days are read.
    EXPECT_EQ(cal->nom_jour("18/05/2026"), QString::fromUtf8(c.monday));
    EXPECT_EQ(cal->nom_jour("24/05/2026"), QString::fromUtf8(c.sunday));
    EXPECT_EQ(cal->nom_mois(1), QString::fromUtf8(c.january));
    EXPECT_EQ(cal->nom_mois(9), QString::fromUtf8(c.september));
    EXPECT_EQ(cal->nom_mois(8), QString::fromUtf8(c.august));
    // The search for a month ignores case, accents included: "AOÛT" and "août" both give "08". The
    // result always has two digits here, ready to be put into a dd/mm/yyyy text.
    EXPECT_EQ(cal->code_mois(QString::fromUtf8(c.august).toUpper()), "08");
    EXPECT_EQ(cal->code_mois(QString::fromUtf8(c.august).toLower()), "08");
}

// The names are compared exactly, so the small initials of the Dutch row are part of what is
// expected.
INSTANTIATE_TEST_SUITE_P(
    Codes, CalendarLanguages,
    ::testing::Values(
        LanguageCase{"English", "E", "Monday", "Sunday", "January", "September", "August"},
        LanguageCase{"Dutch", "D", "maandag", "zondag", "januari", "september", "augustus"},
        LanguageCase{"French", "F", "Lundi", "Dimanche", "Janvier", "Septembre", "Août"},
        LanguageCase{"German", "G", "Montag", "Sontag", "Januar", "September", "August"},
        LanguageCase{"Italian", "I", "Lunedi", "Domenica", "Gennaio", "Septembre", "Agosto"},
        LanguageCase{"R gives English", "R", "Monday", "Sunday", "January", "September", "August"},
        LanguageCase{"Spanish", "S", "Lunes", "Domingo", "Enero", "Septiembre", "Agosto"},
        LanguageCase{"small e gives English", "e", "Monday", "Sunday", "January", "September", "August"},
        LanguageCase{"unknown gives English", "X", "Monday", "Sunday", "January", "September", "August"},
        LanguageCase{"empty gives English", "", "Monday", "Sunday", "January", "September", "August"}),
    CaseLabel());

// Moving to a neighbouring month needs the year only at its edges, and the result carries a year
// only when it changes.
TEST_F(CalendarText, MonthCodesAndNeighbours)
{
    // Month 0 gives an empty name without an error, unlike month 13, which raises one.
    EXPECT_EQ(cal->nom_mois(0), "");
    // Found although it is written in small letters.
    EXPECT_EQ(cal->code_mois("december"), "12");
    // The argument is compared as it is given, blanks included.
    EXPECT_EQ(cal->code_mois(" March"), "");
    // The French name is not found while the English names are in use; an unknown name gives an
    // empty code, not an error.
    EXPECT_EQ(cal->code_mois("Mars"), "");
    // December 2026 passes into the next year, so the answer is "January/2027"; March stays inside
    // its year and gives plain "April".
    EXPECT_EQ(cal->nom_suivant("December", "2026"), "January/2027");
    EXPECT_EQ(cal->nom_suivant("March", "2026"), "April");
    EXPECT_EQ(cal->nom_precedent("January", "2027"), "December/2026");
    EXPECT_EQ(cal->nom_precedent("March", "2026"), "February");
}

// The lookups do not swallow their errors or show a message: the error reaches the caller, where
// raised() picks it up and its number is compared.
TEST_F(CalendarText, LookupErrorsGoToTheCaller)
{
    // One past the twelfth name, the first index that no longer fits.
    EXPECT_EQ(raised([&] { cal->nom_mois(13); }).number(), 9);
    // A control that was never given a language has no names to look in, so all three lookups fail
    // with 13, even for valid arguments.
    Q_calocx bare;
    // The lambdas have different types, so the list's element type is spelled out; a plain braced
    // list could not be deduced.
    for (auto lookup : std::initializer_list<std::function<void()>>{
             [&] { bare.nom_mois(1); }, [&] { bare.code_mois("May"); }, [&] { bare.nom_jour("14/05/2026"); }})
        EXPECT_EQ(raised(lookup).number(), 13);
    // The same number comes back with a language set when the text is not a date.
    EXPECT_EQ(raised([&] { cal->nom_jour("no date"); }).number(), 13);
}

// ---- The machine's date order ----------------------------------------------------------------

struct OrderCase
{
    const char* label;
    // Together with the territory this decides the order: English alone gives day first in Britain
    // and month first in the United States.
    QLocale::Language language;
    QLocale::Territory territory;
    // Only the place of the day against the month is told apart, so the value is "DMY" or "MDY".
    const char* order;
};

// The language of the control stays English in each row, which shows that the order follows the
// machine's locale and not the control's language.
class CalendarOrder : public CalendarFixture, public ::testing::WithParamInterface<OrderCase>
{
};

TEST_P(CalendarOrder, ReadFromTheLocale)
{
    // Must come before setLanguage, which reads the locale in force at that moment, and must live
    // until the end of the test.
    LocaleScope machine(GetParam().language, GetParam().territory);
    cal->setLanguage("E");
    EXPECT_EQ(cal->DateOrder(), GetParam().order);
}

// Japan writes the year first; with the month ahead of the day it is expected as "MDY".
INSTANTIATE_TEST_SUITE_P(
    Locales, CalendarOrder,
    ::testing::Values(OrderCase{"British", QLocale::English, QLocale::UnitedKingdom, "DMY"},
                      OrderCase{"American", QLocale::English, QLocale::UnitedStates, "MDY"},
                      OrderCase{"Dutch", QLocale::Dutch, QLocale::Netherlands, "DMY"},
                      OrderCase{"French", QLocale::French, QLocale::France, "DMY"},
                      OrderCase{"German", QLocale::German, QLocale::Germany, "DMY"},
                      OrderCase{"Japanese", QLocale::Japanese, QLocale::Japan, "MDY"}),
    CaseLabel());

// There are two ways to choose a language, and they differ: setLanguage also reads the date order,
// configure_language leaves the order as it was.
TEST_F(CalendarText, OnlyWritingTheLanguageFindsTheOrder)
{
    // A control of its own is needed, because the order must still be unset at the start.
    Q_calocx fresh;
    fresh.configure_language("F");
    EXPECT_EQ(fresh.DateOrder(), "");
    // Neither order known: the date is kept but the entry box is not written.
    fresh.setDate_courte("25/12/2026");
    // The short date does not depend on the order, so it is there while the long text in the entry
    // box is still empty.
    EXPECT_EQ(fresh.date_courte(), "25/12/2026");
    EXPECT_EQ(fresh.date_longue(), "");
    fresh.setLanguage("F");
    EXPECT_EQ(fresh.DateOrder(), "DMY");
    // From here the machine is month first, yet configure_language keeps the "DMY" found earlier;
    // only another setLanguage would read the new locale.
    LocaleScope american(QLocale::English, QLocale::UnitedStates);
    fresh.configure_language("E");
    EXPECT_EQ(fresh.DateOrder(), "DMY");
}

// ---- Digit entry -----------------------------------------------------------------------------

struct DigitCase
{
    const char* label;
    QLocale::Territory territory; // English in Britain (day first) or the United States (month first)
    // The number of characters selects the reading: two for the day, four for day and month, six
    // or eight with a year. The month-first machine swaps day and month.
    const char* typed;
    // Written dd/mm/yyyy whatever the machine's order, as date_courte gives it.
    const char* chosen;  // the new date, or empty when refused
    // Either the typed text or the date built from it, depending on how far the reading came
    // before it was refused.
    const char* refused; // the text the message names
};

// Each row sets its own locale, so one suite covers both orders.
class CalendarDigits : public CalendarFixture, public ::testing::WithParamInterface<DigitCase>
{
};

TEST_P(CalendarDigits, ReadInTheMachinesOrder)
{
    // Start from a known date that no row produces. A refusal can then be told from an accepted
    // entry, since the old date must still be there.
    const DigitCase& c = GetParam();
    LocaleScope machine(QLocale::English, c.territory);
    cal->setLanguage("E");
    cal->setDate_courte("01/02/2024");
    // Drops whatever the set-up above reported, so that only the entry is counted.
    events.clear();
    cal->date_choisie->setText(QString::fromUtf8(c.typed));
    cal->tester_date_clavier();
    // An empty expected date marks a refusal; the test looks at the first character, which is the
    // terminator in that case.
    if (*c.chosen) {
        EXPECT_EQ(cal->date_courte(), c.chosen);
        // The entry box now holds the long form in the machine's order: "05 December 2026" in
        // Britain, "December 05 2026" in the United States.
        EXPECT_EQ(cal->date_longue(),
                  c.territory == QLocale::UnitedKingdom ? cal->LongDateText() : cal->date_us_long());
        // An accepted entry is reported once; a second signal would make the list longer and fail
        // here.
        EXPECT_EQ(events, QStringList{"datechangee"});
        EXPECT_TRUE(boxes.shown().empty());
    } else {
        // One message and no more, with the refused text inside it.
        EXPECT_EQ(boxes.texts(), QStringList{kRefusal.arg(QString::fromUtf8(c.refused))});
        EXPECT_EQ(cal->date_courte(), "01/02/2024");
        EXPECT_EQ(cal->date_dt(), QDateTime(QDate(2024, 2, 1), QTime(0, 0)));
        // The refusal empties the entry box but leaves the chosen date alone, so box and date
        // differ until the next entry.
        EXPECT_EQ(cal->date_longue(), "");
        EXPECT_TRUE(events.isEmpty());
    }
}

// Missing parts come from the current day: "05" becomes 05/05/2026 and "0512" becomes 05/12/2026.
// "0513" fails on its month, so the message names the digits; "3104" has a possible day and month,
// is built into 31/04/2026 and only then found not to exist, so the message names that date.
// "1.12" is cut by position into "1." and "12", which is why the point shows up in "1./12/2026".
// In the month-first rows "0431" is still reported day first.
INSTANTIATE_TEST_SUITE_P(
    Entries, CalendarDigits,
    ::testing::Values(
        DigitCase{"day only", QLocale::UnitedKingdom, "05", "05/05/2026", ""},
        DigitCase{"day and month", QLocale::UnitedKingdom, "0512", "05/12/2026", ""},
        DigitCase{"two digit year", QLocale::UnitedKingdom, "051226", "05/12/2026", ""},
        DigitCase{"four digit year", QLocale::UnitedKingdom, "05122026", "05/12/2026", ""},
        DigitCase{"month 13", QLocale::UnitedKingdom, "0513", "", "0513"},
        DigitCase{"day 32", QLocale::UnitedKingdom, "3212", "", "3212"},
        DigitCase{"day 0", QLocale::UnitedKingdom, "00", "", "00"},
        DigitCase{"five digits", QLocale::UnitedKingdom, "12345", "", "12345"},
        DigitCase{"31 April", QLocale::UnitedKingdom, "3104", "", "31/04/2026"},
        DigitCase{"29 February of a common year", QLocale::UnitedKingdom, "29022027", "", "29/02/2027"},
        DigitCase{"a point among the digits", QLocale::UnitedKingdom, "1.12", "", "1./12/2026"},
        DigitCase{"a sign before the digits", QLocale::UnitedKingdom, "+5", "", "+5/05/2026"},
        DigitCase{"before 1900", QLocale::UnitedKingdom, "01011850", "", "01/01/1850"},
        DigitCase{"last day of the range", QLocale::UnitedKingdom, "06062079", "06/06/2079", ""},
        DigitCase{"after the range", QLocale::UnitedKingdom, "07062079", "", "07/06/2079"},
        DigitCase{"month first day only", QLocale::UnitedStates, "05", "05/05/2026", ""},
        DigitCase{"month first month and day", QLocale::UnitedStates, "1205", "05/12/2026", ""},
        DigitCase{"month first two digit year", QLocale::UnitedStates, "120526", "05/12/2026", ""},
        DigitCase{"month first four digit year", QLocale::UnitedStates, "12052026", "05/12/2026", ""},
        DigitCase{"month first month 13", QLocale::UnitedStates, "1305", "", "1305"},
        DigitCase{"month first 31 April", QLocale::UnitedStates, "0431", "", "31/04/2026"}),
    CaseLabel());

// Without an order the digits cannot be assigned to day and month, so nothing is chosen and no
// message appears, yet the change is still reported.
TEST_F(CalendarText, DigitEntryWithoutADateOrderClearsTheCopyOnly)
{
    Q_calocx fresh;
    QStringList seen;
    // This control is not the fixture's, so its signal needs its own recorder.
    QObject::connect(&fresh, &Q_calocx::datechangee, [&] { seen << "datechangee"; });
    fresh.date_choisie->setText("0512");
    fresh.tester_date_clavier();
    EXPECT_EQ(fresh.date_courte(), "");
    EXPECT_EQ(seen, QStringList{"datechangee"});
    EXPECT_TRUE(boxes.shown().empty());
}

// ---- Long entry ------------------------------------------------------------------------------

struct LongCase
{
    const char* label;
    QLocale::Territory territory;
    // The month name must belong to this language, while the order of the words follows the
    // territory.
    const char* language;
    const char* typed;
    // As in the digit table, dd/mm/yyyy in both orders.
    const char* chosen; // empty when refused
    const char* shown;  // the entry box afterwards; the refused text for a refusal
};

// Language and territory vary separately, so a French month can be read on a British machine.
class CalendarLongEntry : public CalendarFixture, public ::testing::WithParamInterface<LongCase>
{
};

TEST_P(CalendarLongEntry, ReadInTheLanguage)
{
    // The same known start date as for the digits, so that a refusal can be seen to keep it.
    const LongCase& c = GetParam();
    LocaleScope machine(QLocale::English, c.territory);
    cal->setLanguage(QString::fromUtf8(c.language));
    cal->setDate_courte("01/02/2024");
    events.clear();
    cal->date_choisie->setText(QString::fromUtf8(c.typed));
    cal->tester_date_clavier_long();
    if (*c.chosen) {
        EXPECT_EQ(cal->date_courte(), c.chosen);
        // The control keeps the short date twice; after an accepted entry both must agree.
        EXPECT_EQ(cal->ShortDateCopy(), c.chosen);
        // The box is rewritten in the normal form, with a two-digit day and the language's own
        // spelling, not left as typed.
        EXPECT_EQ(cal->date_longue(), QString::fromUtf8(c.shown));
        EXPECT_TRUE(boxes.shown().empty());
    } else {
        // The message repeats the text as typed, double blanks included, because no date was built
        // from it.
        EXPECT_EQ(boxes.texts(), QStringList{kRefusal.arg(QString::fromUtf8(c.shown))});
        EXPECT_EQ(cal->date_courte(), "01/02/2024");
        EXPECT_EQ(cal->date_longue(), "");
        // The cursor stays in the entry box, ready for a correction.
        EXPECT_TRUE(cal->date_choisie->hasFocus());
    }
    // The long entry itself reports nothing; Enter does afterwards.
    EXPECT_TRUE(events.isEmpty());
}

// Blanks at the ends are dropped, but the parts must be one blank apart. A two-digit year can fall
// in either century: 26 is read as 2026, 45 as 1945. The late dates check that the whole date is
// compared: 15 March 2090 has an earlier month than the last day, 6 June 2079, and 1 December 2079
// an earlier day, so a test of the parts one by one could let them through.
INSTANTIATE_TEST_SUITE_P(
    Entries, CalendarLongEntry,
    ::testing::Values(
        LongCase{"small letters", QLocale::UnitedKingdom, "E", "5 march 2026", "05/03/2026", "05 March 2026"},
        LongCase{"blanks around", QLocale::UnitedKingdom, "E", "  25 December 2026 ", "25/12/2026",
                 "25 December 2026"},
        LongCase{"two digit year this century", QLocale::UnitedKingdom, "E", "5 March 26", "05/03/2026",
                 "05 March 2026"},
        LongCase{"two digit year last century", QLocale::UnitedKingdom, "E", "5 March 45", "05/03/1945",
                 "05 March 1945"},
        LongCase{"name of another language", QLocale::UnitedKingdom, "E", "5 Mars 2026", "", "5 Mars 2026"},
        LongCase{"two blanks", QLocale::UnitedKingdom, "E", "5  March 2026", "", "5  March 2026"},
        LongCase{"three digit day", QLocale::UnitedKingdom, "E", "105 March 2026", "", "105 March 2026"},
        LongCase{"three digit year", QLocale::UnitedKingdom, "E", "5 March 202", "", "5 March 202"},
        LongCase{"no such day", QLocale::UnitedKingdom, "E", "31 April 2026", "", "31 April 2026"},
        LongCase{"letters for the year", QLocale::UnitedKingdom, "E", "5 March year", "", "5 March year"},
        LongCase{"before 1900", QLocale::UnitedKingdom, "E", "1 January 1850", "", "1 January 1850"},
        LongCase{"last day of the range", QLocale::UnitedKingdom, "E", "6 June 2079", "06/06/2079",
                 "06 June 2079"},
        LongCase{"day after the range", QLocale::UnitedKingdom, "E", "7 June 2079", "", "7 June 2079"},
        LongCase{"early month far after the range", QLocale::UnitedKingdom, "E", "15 March 2090", "",
                 "15 March 2090"},
        LongCase{"early day after the range", QLocale::UnitedKingdom, "E", "1 December 2079", "",
                 "1 December 2079"},
        LongCase{"French", QLocale::UnitedKingdom, "F", "14 août 2026", "14/08/2026", "14 Août 2026"},
        LongCase{"Dutch", QLocale::UnitedKingdom, "D", "1 MEI 2026", "01/05/2026", "01 mei 2026"},
        LongCase{"German", QLocale::UnitedKingdom, "G", "3 märz 2026", "03/03/2026", "03 März 2026"},
        LongCase{"Italian", QLocale::UnitedKingdom, "I", "9 Septembre 2026", "09/09/2026",
                 "09 Septembre 2026"},
        LongCase{"Spanish", QLocale::UnitedKingdom, "S", "9 Septiembre 2026", "09/09/2026",
                 "09 Septiembre 2026"},
        LongCase{"month first", QLocale::UnitedStates, "E", "March 5 2026", "05/03/2026", "March 05 2026"},
        LongCase{"month first two digit year", QLocale::UnitedStates, "E", "March 5 26", "05/03/2026",
                 "March 05 2026"},
        LongCase{"month first given day first", QLocale::UnitedStates, "E", "5 March 2026", "",
                 "5 March 2026"}),
    CaseLabel());

// ---- One range on every entry ------------------------------------------------------------------

struct RangeCase
{
    const char* label;
    // Always eight digits, day first, so that nothing is filled in from the current day.
    const char* digits;
    const char* words;
    // One expectation for both spellings; a row cannot ask for different answers.
    bool accepted;
};

// Relies on the fixture's own language and day-first order, as no row sets a locale.
class CalendarRange : public CalendarFixture, public ::testing::WithParamInterface<RangeCase>
{
};

// The whole date is compared, the same way whether it is typed as digits or in words.
TEST_P(CalendarRange, DigitsAndWordsAgree)
{
    const RangeCase& c = GetParam();
    for (const char* typed : {c.digits, c.words}) {
        // Clears the date left by the digits; otherwise the words would pass on the earlier
        // result.
        cal->reinit_cal();
        cal->date_choisie->setText(QString::fromUtf8(typed));
        if (QString::fromUtf8(typed).contains(' '))
            cal->tester_date_clavier_long();
        else
            cal->tester_date_clavier();
        // After the reset a refused entry leaves the date empty, so a date that is present means
        // the entry was accepted.
        EXPECT_EQ(!cal->date_courte().isEmpty(), c.accepted) << typed;
    }
}

// Both ends belong to the range: 1 January 1900 and 6 June 2079 are accepted, the days just
// outside are not.
INSTANTIATE_TEST_SUITE_P(
    Dates, CalendarRange,
    ::testing::Values(RangeCase{"day before 1900", "31121899", "31 December 1899", false},
                      RangeCase{"first day", "01011900", "1 January 1900", true},
                      RangeCase{"today", "14052026", "14 May 2026", true},
                      RangeCase{"last day", "06062079", "6 June 2079", true},
                      RangeCase{"day after", "07062079", "7 June 2079", false},
                      RangeCase{"December 2079", "01122079", "1 December 2079", false},
                      RangeCase{"March 2090", "15032090", "15 March 2090", false},
                      RangeCase{"Christmas 2100", "25122100", "25 December 2100", false}),
    CaseLabel());

// ---- The chosen date and its forms -----------------------------------------------------------

TEST_F(CalendarText, FormsOfAChosenDate)
{
    // One date seen through every form. Day 25 cannot be a month, so a swapped day and month would
    // show.
    cal->setDate_courte("25/12/2026");
    EXPECT_EQ(cal->date_courte(), "25/12/2026");
    EXPECT_EQ(cal->date_longue(), "25 December 2026");
    // Always day first, unlike the entry box, which follows the machine; the two agree here
    // because the machine is day first.
    EXPECT_EQ(cal->LongDateText(), "25 December 2026");
    EXPECT_EQ(cal->date_us(), "12/25/2026");
    EXPECT_EQ(cal->date_us_long(), "December 25 2026");
    EXPECT_EQ(cal->date_yyyymmdd(), "20261225");
    EXPECT_EQ(cal->date_sql(), "2026-12-25");
    // The argument takes the place of the slashes in the day-first form.
    EXPECT_EQ(cal->special_date_format("-"), "25-12-2026");
    EXPECT_EQ(cal->jour_date(), "Friday");
    // A chosen date carries no time of day, so it is midnight.
    EXPECT_EQ(cal->date_dt(), QDateTime(QDate(2026, 12, 25), QTime(0, 0)));
    // Writing the date reports nothing.
    EXPECT_TRUE(events.isEmpty());
}

TEST_F(CalendarText, FormsWithoutADate)
{
    // Without a choice the date value is the zero date, while the text forms are empty rather than
    // showing that zero date as a day.
    EXPECT_EQ(cal->date_dt(), Value::zeroDate());
    for (const QString& form : {cal->date_courte(), cal->date_us(), cal->date_us_long(), cal->date_yyyymmdd(),
                                cal->date_sql(), cal->special_date_format("-"), cal->jour_date()})
        EXPECT_EQ(form, "");
}

TEST_F(CalendarText, MonthFirstMachineShowsTheMonthFirst)
{
    // Declared ahead of setLanguage, so that the French names are combined with the month-first
    // order.
    LocaleScope american(QLocale::English, QLocale::UnitedStates);
    cal->setLanguage("F");
    cal->setDate_courte("25/12/2026");
    // The entry box follows the machine; LongDateText and the short date below stay day first.
    EXPECT_EQ(cal->date_longue(), "Decembre 25 2026");
    EXPECT_EQ(cal->LongDateText(), "25 Decembre 2026");
    EXPECT_EQ(cal->date_courte(), "25/12/2026");
}

// An empty text, a bad date and a reset each leave a different state behind, so the steps run on
// one control in this order.
TEST_F(CalendarText, WritingTheShortDate)
{
    cal->setDate_courte("25/12/2026");
    // Another length empties the copy only; the date stays.
    cal->setDate_courte("");
    // ShortDateCopy and date_courte are separate: the first is emptied, the second still gives the
    // date.
    EXPECT_EQ(cal->ShortDateCopy(), "");
    EXPECT_EQ(cal->date_courte(), "25/12/2026");
    EXPECT_EQ(cal->date_dt(), QDateTime(QDate(2026, 12, 25), QTime(0, 0)));
    EXPECT_EQ(cal->date_longue(), "25 December 2026");

    // A month beyond the list is the list's error; a text of ten that is no day raises too,
    // and neither changes the date (no reading later turns it into today).
    EXPECT_EQ(raised([&] { cal->setDate_courte("05/13/2026"); }).number(), 9);
    // Every text is ten characters long, the blank in "5/12/2026 " included, so each gets past the
    // length check and fails as a date.
    for (const char* bad : {"31/02/2026", "aa/bb/cccc", "5/12/2026 ", "05-12-2026"})
        EXPECT_EQ(raised([&] { cal->setDate_courte(bad); }).number(), 13) << bad;
    EXPECT_EQ(cal->date_courte(), "25/12/2026");
    EXPECT_EQ(cal->date_dt(), QDateTime(QDate(2026, 12, 25), QTime(0, 0)));
    EXPECT_TRUE(events.isEmpty());

    // Unlike the empty text above, the reset clears the date and the entry box too, and it is the
    // only step here that reports a change.
    cal->reinit_cal();
    EXPECT_EQ(cal->date_dt(), Value::zeroDate());
    EXPECT_EQ(cal->date_longue(), "");
    EXPECT_EQ(events, QStringList{"datechangee"});
}

// This way of writing is more lenient than the short date: parts beyond their limits roll over,
// and an unusable value clears the date without raising an error.
TEST_F(CalendarText, WritingTheDateMonthFirst)
{
    struct Case
    {
        const char* written;
        // Day first, although the input is month first; empty when the value clears the date.
        const char* chosen;
    };
    // Month 13 of 2026 becomes January 2027. 30 February 2026 is two days past the 28th and
    // becomes 2 March. Day 0 of January is the day before the 1st, 31 December 2025. Two parts,
    // four parts or letters are no date.
    for (const Case& c :
         {Case{"12/25/2026", "25/12/2026"}, Case{"13/01/2026", "01/01/2027"},
          Case{"02/30/2026", "02/03/2026"}, Case{"1/0/2026", "31/12/2025"}, Case{"12/25/26", "25/12/2026"},
          Case{"12/25", ""}, Case{"ab/01/2026", ""}, Case{"12/25/2026/1", ""}}) {
        // Each row starts with a date, so that an empty result can only come from the write being
        // tested.
        cal->setDate_courte("14/05/2026");
        events.clear();
        cal->setDate_us(c.written);
        EXPECT_EQ(cal->date_courte(), c.chosen) << c.written;
        // Only a value that is no month/day/year clears the date, and that is reported.
        EXPECT_EQ(events.size(), *c.chosen ? 0 : 1) << c.written;
    }
}

// The conversion returns its result and is checked without choosing a date first.
TEST_F(CalendarText, ShortDateOfALongDate)
{
    // The day is padded and the month name replaced by its number, "March" by "03".
    EXPECT_EQ(cal->calcul_short_date("5 March 2026").toString(), "05/03/2026");
    EXPECT_EQ(cal->calcul_short_date("25 December 2026").toString(), "25/12/2026");
    EXPECT_EQ(cal->calcul_short_date("5/3/2026").toString(), "05/03/2026");
    // The result is text, not a date value, so a caller can put it straight into a short date.
    EXPECT_TRUE(cal->calcul_short_date("05/03/2026").isString());
    // Not a date: cut by position, with an empty month part.
    EXPECT_EQ(cal->calcul_short_date("hello world").toString(), "he//orld");

    // The order is read again by the setLanguage below; from then on "03/05/2026" means 5 March,
    // and the result is still day first.
    LocaleScope american(QLocale::English, QLocale::UnitedStates);
    cal->setLanguage("E");
    EXPECT_EQ(cal->calcul_short_date("03/05/2026").toString(), "05/03/2026");
    EXPECT_EQ(cal->calcul_short_date("March 5 2026").toString(), "05/03/2026");
}

} // namespace

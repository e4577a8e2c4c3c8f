/*
 * Checks how values become text through classic format patterns, and how text is read back as
 * numbers and dates, under a chosen default locale. A pattern is written the same way for each
 * locale; separators and month names in the result come from the locale that LocaleScope has put
 * in place at the moment of the call. A value that does not suit its pattern comes back as its own
 * text, and null gives an empty string, so formatting does not fail on odd data.
 */
#include "platform/text/TextFormat.h"
#include "platform/text/LocaleText.h"

#include "TestHelpers.h"
#include <QLocale>

#include <gtest/gtest.h>

namespace {

// Puts a default locale in place for one test and the previous one back after it.
struct NumberCase
{
    Value value;
    const char* pattern;
    const char* english;
    const char* german;
};

TEST(TextFormat, NumberPatternsInEnglishAndGerman)
{
    // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3. Rounding follows the decimal
    // digits, not the binary value: 2.675 is stored slightly below that, yet gives 2.68. A
    // negative number that rounds to zero loses its sign. "#" shows nothing for 0 while "0" forces
    // a digit, and 1e20 exceeds a 64-bit integer, so going through one would break it. The text
    // "12.5" is read with a point under German too, and only the output gets the comma.
    const NumberCase cases[] = {
        {1234.4, "###0", "1234", "1234"},
        {1234.5, "###0", "1235", "1235"},
        {2.5, "0", "3", "3"},
        {-2.5, "0", "-3", "-3"},
        {1234.567, "###0.00", "1234.57", "1234,57"},
        {-1234.5, "###0.00", "-1234.50", "-1234,50"},
        {1234567.891, "#,##0.00", "1,234,567.89", "1.234.567,89"},
        {999.995, "#,##0.00", "1,000.00", "1.000,00"},
        {0.5, "0.00", "0.50", "0,50"},
        {2.675, "0.00", "2.68", "2,68"},
        {1.005, "0.00", "1.01", "1,01"},
        {0.125, "0.0#", "0.13", "0,13"},
        {1.5, "0.0#", "1.5", "1,5"},
        {-0.001, "0.00", "0.00", "0,00"},
        {65, "0##", "065", "065"},
        {9, "0##", "009", "009"},
        {1234, "0##", "1234", "1234"},
        {7, "0000", "0007", "0007"},
        {0, "#", "", ""},
        {0, "###0", "0", "0"},
        {0, "0.0", "0.0", "0,0"},
        {-1, "0", "-1", "-1"},
        {0, ".", ".", ","},
        {12.5, ".0", "12.5", "12,5"},
        {1e20, "0", "100000000000000000000", "100000000000000000000"},
        {qint64(42), "\"No. \"0", "No. 42", "No. 42"},
        {5, "0\\%", "5%", "5%"},
        {Value("12.5"), "0.00", "12.50", "12,50"},
        {Value("abc"), "0.00", "abc", "abc"},
        {Value(), "0.00", "", ""},
        {Value::null(), "###0", "", ""},
    };
    for (const auto& c : cases) {
        {
            // The inner block ends the English scope before the German one begins, so the two do
            // not overlap.
            LocaleScope english(QLocale::English, QLocale::UnitedStates);
            EXPECT_EQ(TextFormat::format(c.value, QString::fromUtf8(c.pattern)), QString::fromUtf8(c.english))
                << c.pattern << " " << c.english;
        }
        LocaleScope german(QLocale::German, QLocale::Germany);
        EXPECT_EQ(TextFormat::format(c.value, QString::fromUtf8(c.pattern)), QString::fromUtf8(c.german))
            << c.pattern << " " << c.german;
    }
}

TEST(TextFormat, DatePatterns)
{
    // Day 4, month 3, hour 5, minute 6 and second 7 all differ, so a mixed-up field shows in the
    // result.
    const QDateTime when(QDate(2021, 3, 4), QTime(5, 6, 7));
    // "mm" is the month, 03, unless it follows an hour, where it means minutes: "hh:mm" gives
    // 05:06. A plain slash stands for the date separator of the locale and turns into a point in
    // German, while an escaped slash stays a slash.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        // pattern, English, German
        {"yyyy-mm-dd", "2021-03-04", "2021-03-04"},
        {"dd\\/mm\\/yyyy", "04/03/2021", "04/03/2021"},
        {"dd/mm/yyyy", "04/03/2021", "04.03.2021"},
        {"d/m/yyyy", "4/3/2021", "4.3.2021"},
        {"yyyymmdd Hh:Nn:Ss", "20210304 05:06:07", "20210304 05:06:07"},
        {"hh:nn", "05:06", "05:06"},
        {"hh:mm", "05:06", "05:06"},
        {"h:n:s", "5:6:7", "5:6:7"},
        {"dd-mmm-yy", "04-Mar-21", "04-M\u00e4rz-21"},
        {"\"day \"d", "day 4", "day 4"},
    };
    for (const auto& [pattern, english, german] : cases) {
        {
            LocaleScope scope(QLocale::English, QLocale::UnitedStates);
            EXPECT_EQ(TextFormat::format(when, QString::fromUtf8(pattern)), QString::fromUtf8(english))
                << pattern;
        }
        LocaleScope scope(QLocale::German, QLocale::Germany);
        EXPECT_EQ(TextFormat::format(when, QString::fromUtf8(pattern)), QString::fromUtf8(german)) << pattern;
    }
}

TEST(TextFormat, DatePatternOnOtherValues)
{
    // The British locale reads slashed dates with the day first, as 31/12/2020 needs.
    LocaleScope scope(QLocale::English, QLocale::UnitedKingdom);
    const QString iso = QStringLiteral("yyyy-mm-dd");
    EXPECT_EQ(TextFormat::format(Value("31/12/2020"), iso), QStringLiteral("2020-12-31"));
    EXPECT_EQ(TextFormat::format(Value("2020-12-31 10:11:12"), QStringLiteral("yyyymmdd Hh:Nn:Ss")),
              QStringLiteral("20201231 10:11:12"));
    // The serial number of the classic date: day 2 is 1 January 1900.
    EXPECT_EQ(TextFormat::format(Value(2), iso), QStringLiteral("1900-01-01"));
    // Text that is no date passes through unchanged instead of becoming empty.
    EXPECT_EQ(TextFormat::format(Value("not a date"), iso), QStringLiteral("not a date"));
    // A number beyond every date shows as itself rather than raising.
    for (double beyond : {1e40, -1e13})
        EXPECT_EQ(TextFormat::format(Value(beyond), iso), Value(beyond).toString()) << beyond;
    EXPECT_EQ(TextFormat::format(Value::null(), iso), QString());
    // Escaped slashes do not hide the date letters around them, but letters inside quotes are
    // literal: "dd" in quotes followed by 0 is a number pattern.
    EXPECT_TRUE(TextFormat::isDatePattern(QStringLiteral("dd\\/mm\\/yyyy")));
    EXPECT_FALSE(TextFormat::isDatePattern(QStringLiteral("###0.00")));
    EXPECT_FALSE(TextFormat::isDatePattern(QStringLiteral("\"dd\"0")));
}

TEST(LocaleText, SignAndSeparatorsOfTheCurrentLocale)
{
    // Swedish uses U+2212 as its minus, not the ASCII hyphen, so code that looks for "-" in
    // formatted numbers misses it there.
    const std::tuple<QLocale::Language, QLocale::Territory, const char*, const char*> cases[] = {
        {QLocale::English, QLocale::UnitedStates, "-", "."}, {QLocale::German, QLocale::Germany, "-", ","},
        {QLocale::French, QLocale::France, "-", ","},        {QLocale::Dutch, QLocale::Netherlands, "-", ","},
        {QLocale::Swedish, QLocale::Sweden, "\u2212", ","},
    };
    for (const auto& [language, territory, minus, decimal] : cases) {
        LocaleScope scope(language, territory);
        EXPECT_EQ(LocaleText::negativeSign(), QString::fromUtf8(minus)) << QLocale().name().toStdString();
        EXPECT_EQ(LocaleText::decimalSeparator(), QString::fromUtf8(decimal))
            << QLocale().name().toStdString();
    }
}

TEST(LocaleText, ReadsNumbersAndDatesByTheCurrentLocale)
{
    LocaleScope scope(QLocale::German, QLocale::Germany);
    EXPECT_EQ(LocaleText::toNumber(QStringLiteral("12,5")), 12.5);
    // Surrounding spaces are ignored, but a trailing letter, as in "1x", rejects the whole text
    // rather than yielding 1. Empty text is no number either, not zero.
    EXPECT_EQ(LocaleText::toNumber(QStringLiteral(" -3 ")), -3.0);
    EXPECT_FALSE(LocaleText::toNumber(QStringLiteral("1x")).has_value());
    EXPECT_FALSE(LocaleText::toNumber(QString()).has_value());
    // Slashes are accepted although German writes points, and the day comes first: 4 March, not 3
    // April. A date without a time is midnight.
    EXPECT_EQ(LocaleText::toDate(Value("04/03/2021")), QDateTime(QDate(2021, 3, 4), QTime(0, 0)));
    EXPECT_FALSE(LocaleText::toDate(Value("x")).has_value());
    EXPECT_FALSE(LocaleText::toDate(Value::null()).has_value());
}

} // namespace

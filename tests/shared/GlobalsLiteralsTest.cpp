/*
 * Checks the SQL literal helpers of Globals by their exact output text, and by the number and
 * source of the errors they raise. Most tests walk a table of inputs and expected literals. Where
 * reading a number or date depends on the locale, a LocaleScope is opened before the call. Refused
 * input goes through raised(), which hands back the KelError for inspection. The last test covers
 * RaiseGlobalError, which builds the chained source text that several of the other tests compare.
 */
#include "platform/error/KelError.h"
#include "shared/Globals.h"

#include "TestHelpers.h"
#include <QLocale>

#include <gtest/gtest.h>

using namespace Globals;

namespace {

TEST(SqlLiterals, SQLStringCutsBeforeItDoublesQuotes)
{
    // Columns: text, width, NULL for empty text, expected. The cut comes before the doubling, so
    // "a'b'c" at width 2 keeps a' and becomes 'a'''. NULL depends on the text before the cut:
    // "abc" at width 0 gives '' even with the flag set. The width counts UTF-16 units, so at width
    // 3 the emoji, a pair of two units, is dropped whole rather than split. A negative width acts
    // like 0.
    const std::tuple<const char*, int, bool, const char*> cases[] = {
        {"O'Brien", 3, false, "'O''B'"},
        {"", 0, false, "''"},
        {"", 5, true, "NULL"},
        {"abc", 0, false, "''"},
        {"abc", 0, true, "''"},
        {"it's", 10, false, "'it''s'"},
        {"'", 1, false, "''''"},
        {"a'b'c", 5, false, "'a''b''c'"},
        {"a'b'c", 2, false, "'a'''"},
        {"  x  ", 10, false, "'  x  '"},
        {"x' OR '1'='1", 4, false, "'x'' O'"},
        {"Za\u017c\u00f3\u0142\u0107", 3, false, "'Za\u017c'"},
        {"NULL", 10, true, "'NULL'"},
        {"text", -1, false, "''"},
        {"ab\U0001F600c", 3, false, "'ab'"},
        {"ab\U0001F600c", 4, false, "'ab\U0001F600'"},
    };
    for (const auto& [text, width, nullIfEmpty, expected] : cases)
        EXPECT_EQ(SQLString(QString::fromUtf8(text), width, nullIfEmpty), QString::fromUtf8(expected))
            << text << " " << width;
}

TEST(SqlLiterals, SQLNumberTurnsCommasIntoPoints)
{
    // The text is checked but not reformatted: surrounding blanks and the zeros of "007" survive,
    // and just the comma changes. Empty text gives NULL.
    const std::pair<const char*, const char*> cases[] = {
        {"12,5", "12.5"},
        {"", "NULL"},
        {"-3", "-3"},
        {" 42 ", " 42 "},
        {"1e5", "1e5"},
        {"1,5E-3", "1.5E-3"},
        {".5", ".5"},
        {"5.", "5."},
        {"0", "0"},
        {"-0,0", "-0.0"},
        {"007", "007"},
        {"2E+10", "2E+10"},
        {"  -1,25  ", "  -1.25  "},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(SQLNumber(QString::fromUtf8(text)), QString::fromUtf8(expected)) << text;
}

TEST(SqlLiterals, SQLNumberRefusesEveryTextThatIsNoNumber)
{
    // A lone blank is refused although empty text gives NULL, and a tab or line feed is refused
    // where a blank would pass. A plus sign is accepted in an exponent but not in front. Digits
    // outside ASCII are refused too.
    const char* const refused[] = {
        "abc",      "1.2.3", "1,2,3",  "--1",  "1;DROP TABLE Q_Log",
        "1 OR 1=1", "+5",    "1e",     "e5",   "-",
        ".",        " ",     "1 2",    "0x10", "1e+",
        "NULL",     "5)--",  "1'",     "\t5",  "5\n",
        "- 5",      "1e5.5", "Inf",    "NaN",  "\u0661\u0662",
        "\uff11",   "12,5,", "1/*x*/",
    };
    for (const char* text : refused) {
        const KelError e = raised([&] { SQLNumber(QString::fromUtf8(text)); });
        EXPECT_EQ(e.number(), 13) << text;
        EXPECT_EQ(e.description(), QStringLiteral("Type mismatch")) << text;
        // The source is the bare function name, without the "Global::" prefix and the closing mark
        // that the other helpers show.
        EXPECT_EQ(e.source(), QStringLiteral("SQLNumber")) << text;
    }
}

TEST(SqlLiterals, SqlDateGivesIsoDatesOrNull)
{
    // "04/03/2021" is 4 March under this day-first locale; a month-first one would read 3 April.
    LocaleScope scope(QLocale::English, QLocale::UnitedKingdom);
    // Null, empty, blank and zero, as text or as number, all mean no date. The time of day is
    // dropped, not rounded: 23:59:59 stays on 4 March.
    const std::pair<Value, const char*> cases[] = {
        {Value::null(), "NULL"},
        {Value(), "NULL"},
        {Value(""), "NULL"},
        {Value("   "), "NULL"},
        {Value("0"), "NULL"},
        {Value(0), "NULL"},
        {Value(QDate(2021, 3, 4)), "'2021-03-04'"},
        {Value(QDateTime(QDate(2021, 3, 4), QTime(23, 59, 59))), "'2021-03-04'"},
        {Value("04/03/2021"), "'2021-03-04'"},
        {Value("2021-03-04"), "'2021-03-04'"},
        {Value("2021-03-04 10:00:00"), "'2021-03-04'"},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(SqlDate(value), QString::fromUtf8(expected)) << expected;
}

TEST(SqlLiterals, SqlDateRefusesWhatIsNoDate)
{
    // The second text begins with a valid date, so this shows that the whole text must convert,
    // not just its start.
    for (const char* text : {"abc", "2021-03-04' OR '1'='1", "31/31/2021x"}) {
        const KelError e = raised([&] { SqlDate(Value(text)); });
        EXPECT_EQ(e.number(), 13) << text;
        EXPECT_EQ(e.source(), QStringLiteral("Global::SqlDate\u00AE")) << text;
    }
    // Outside the years 100 to 9999 a date has no four-digit year to write.
    for (const Value& far :
         {Value(1e308), Value(-1e9), Value("3000000"), Value(QDate(10000, 1, 1)), Value(QDate(99, 12, 31))}) {
        // Number 6 instead of 13: these values can be read, but lie out of range. The text
        // "3000000" counts as a day number, beyond the last accepted one, 2958465.
        const KelError e = raised([&] { SqlDate(far); });
        EXPECT_EQ(e.number(), 6) << far.toString().toStdString();
        EXPECT_EQ(e.source(), QStringLiteral("Global::SqlDate\u00AE"));
    }
    // Both ends of the range, given as day numbers counted from 30 December 1899.
    EXPECT_EQ(SqlDate(Value(2958465)), QStringLiteral("'9999-12-31'"));
    EXPECT_EQ(SqlDate(Value(-657434)), QStringLiteral("'0100-01-01'"));
}

TEST(SqlLiterals, SQLIntRoundsHalvesToEvenWithTheLeadingBlank)
{
    // Columns: text, fallback, expected. A number that is not negative gets a blank in the place
    // of the sign, while the fallback for empty text comes back as it is. Halves go to the even
    // neighbour: 2.5 gives 2 and 3.5 gives 4. "-0.4" rounds to zero and loses its sign.
    const std::tuple<const char*, const char*, const char*> english[] = {
        {"", "NULL", "NULL"},
        {"", "0", "0"},
        {"2.5", "", " 2"},
        {"3.5", "", " 4"},
        {"-7", "", "-7"},
        {"0", "", " 0"},
        {"-2.5", "", "-2"},
        {"-0.4", "", " 0"},
        {" 12 ", "", " 12"},
        {"1,234", "", " 1234"},
        {"2147483647", "", " 2147483647"},
        {"-2147483648", "", "-2147483648"},
    };
    {
        LocaleScope scope(QLocale::English, QLocale::UnitedStates);
        for (const auto& [text, fallback, expected] : english)
            EXPECT_EQ(SQLInt(QString::fromUtf8(text), QString::fromUtf8(fallback)),
                      QString::fromUtf8(expected))
                << text;
    }
    // The comma that grouped digits in "1,234" is now the decimal mark: "12,5" is 12.5 and rounds
    // to the even 12, "13,5" to 14.
    LocaleScope scope(QLocale::German, QLocale::Germany);
    EXPECT_EQ(SQLInt(QStringLiteral("12,5"), QString()), QStringLiteral(" 12"));
    EXPECT_EQ(SQLInt(QStringLiteral("13,5"), QString()), QStringLiteral(" 14"));
}

TEST(SqlLiterals, SQLIntChainsItsConversionErrors)
{
    LocaleScope scope(QLocale::English, QLocale::UnitedStates);
    const KelError mismatch = raised([] { SQLInt(QStringLiteral("abc"), QString()); });
    EXPECT_EQ(mismatch.number(), 13);
    EXPECT_EQ(mismatch.source(), QStringLiteral("Global::.SQLInt\u00AE"));
    // One more than the largest 32-bit integer, which the table above still accepts.
    const KelError overflow = raised([] { SQLInt(QStringLiteral("2147483648"), QString()); });
    EXPECT_EQ(overflow.number(), 6);
    EXPECT_TRUE(overflow.source().startsWith(QStringLiteral("Global::.SQLInt\u00AE")));
}

TEST(SqlLiterals, SQLDoubleWritesAPointInEveryLocale)
{
    // The input follows the locale, the output does not: a point, no grouping, at most 15
    // significant digits, and an exponent of at least two digits. So "123456789012345678" becomes
    // 1.23456789012346E+17.
    const std::tuple<QLocale::Language, QLocale::Territory, const char*, const char*> cases[] = {
        {QLocale::German, QLocale::Germany, "12,5", " 12.5"},
        {QLocale::French, QLocale::France, "12,5", " 12.5"},
        {QLocale::German, QLocale::Germany, "1234567,891", " 1234567.891"},
        {QLocale::German, QLocale::Germany, "-0,25", "-0.25"},
        {QLocale::English, QLocale::UnitedStates, "12.5", " 12.5"},
        {QLocale::English, QLocale::UnitedStates, "1,234.5", " 1234.5"},
        {QLocale::English, QLocale::UnitedStates, "1e20", " 1E+20"},
        {QLocale::English, QLocale::UnitedStates, "0", " 0"},
        {QLocale::English, QLocale::UnitedStates, "-0", " 0"},
        {QLocale::English, QLocale::UnitedStates, "0.1", " 0.1"},
        {QLocale::English, QLocale::UnitedStates, "123456789012345678", " 1.23456789012346E+17"},
        {QLocale::English, QLocale::UnitedStates, "-1.5e-7", "-1.5E-07"},
    };
    for (const auto& [language, territory, text, expected] : cases) {
        LocaleScope scope(language, territory);
        EXPECT_EQ(SQLDouble(QString::fromUtf8(text), QStringLiteral("NULL")), QString::fromUtf8(expected))
            << text;
    }
    EXPECT_EQ(SQLDouble(QString(), QStringLiteral("NULL")), QStringLiteral("NULL"));
    // "inf" and "nan" are refused as well, since SQL has no numeric literal for them.
    for (const char* text : {"abc", "inf", "nan", "1;2"}) {
        const KelError e = raised([&] { SQLDouble(QString::fromUtf8(text), QString()); });
        EXPECT_TRUE(e.source().startsWith(QStringLiteral("Global::.SQLDouble\u00AE"))) << text;
    }
}

TEST(ErrorChain, RaiseGlobalErrorKeepsNumberAndDescription)
{
    try {
        try {
            throw KelError(547, QStringLiteral("constraint"), QStringLiteral("DC_Cost_ins"));
        } catch (...) {
            // Called inside the handler with nothing but a label, so the number, description and
            // old source come from the exception being handled.
            RaiseGlobalError(QStringLiteral("Save"));
        }
    } catch (const KelError& e) {
        EXPECT_EQ(e.number(), 547);
        EXPECT_EQ(e.description(), QStringLiteral("constraint"));
        // The new label goes in front and the mark U+00AE separates it from the source that was
        // there before.
        EXPECT_EQ(e.source(), QStringLiteral("Global::Save\u00AEDC_Cost_ins"));
        return;
    }
    FAIL() << "nothing was raised";
}

} // namespace

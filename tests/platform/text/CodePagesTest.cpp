/*
 * Pins the code page conversions, in which text of another code page travels as "byte-coded" text:
 * its bytes, shown as the characters that code page 1252 gives them. fromUnicode produces that
 * form and fromAnsi undoes it, while bytesToAnsiText and ansiTextToBytes convert between it and
 * raw bytes. The lookup tests fix how character set, locale and code page map to one another and
 * what unlisted values give. The later tests fix the edges: text that a code page cannot hold,
 * case changes on byte-coded text, and code page 0.
 */
#include "platform/text/CodePages.h"

#include <QByteArray>
#include <gtest/gtest.h>

namespace {

TEST(CodePages, CharacterSetOfEveryCodePageInTheTable)
{
    // The last four rows are the fallback: 0, -1 and 65001 give character set 0, the same as 1252,
    // and so does 1258.
    const std::pair<int, int> table[] = {
        {932, 128},  {936, 134},  {949, 129},  {950, 136},  {1250, 238}, {1251, 204}, {1252, 0}, {1253, 161},
        {1254, 162}, {1255, 177}, {1256, 178}, {1257, 186}, {1258, 0},   {0, 0},      {-1, 0},   {65001, 0}};
    for (const auto& [codePage, charSet] : table)
        EXPECT_EQ(CodePages::charSetFromCodePage(codePage), charSet) << codePage;
}

TEST(CodePages, LocaleIdAndCodePageBothWaysWithTheirDefaults)
{
    // These pairs are one to one, so each is checked in both directions. A locale added here needs
    // a code page that no other row uses, otherwise the way back is ambiguous.
    const std::pair<int, int> table[] = {{1025, 1256}, {1028, 950},  {1032, 1253}, {1037, 1255},
                                         {1041, 932},  {1042, 949},  {1045, 1250}, {1049, 1251},
                                         {1055, 1254}, {1061, 1257}, {2052, 936}};
    for (const auto& [lcid, codePage] : table) {
        EXPECT_EQ(CodePages::codePageFromLcid(lcid), codePage) << lcid;
        EXPECT_EQ(CodePages::lcidFromCodePage(codePage), lcid) << codePage;
    }
    // The defaults do not invert: 1033 and 1036 both give 1252, but 1252 gives back only 1033.
    // Code page 1258 has no row of its own and falls to 1033 too.
    EXPECT_EQ(CodePages::codePageFromLcid(1033), 1252);
    EXPECT_EQ(CodePages::codePageFromLcid(1036), 1252);
    EXPECT_EQ(CodePages::lcidFromCodePage(1252), 1033);
    EXPECT_EQ(CodePages::lcidFromCodePage(1258), 1033);
}

TEST(CodePages, DetectsTheFirstSingleByteCodePageHoldingTheText)
{
    // The order of the search matters, because code pages overlap. The Polish letters of the 1250
    // case also exist in 1257, and the French text also fits 1254, so trying the pages in another
    // order would change these results. Japanese fits no single-byte page and ends at the default
    // 1252, as the empty text does.
    const std::pair<const char*, int> cases[] = {
        {"", 1252},
        {"Please select a row.", 1252},
        {"Caf\u00e9 cr\u00e8me \u20ac", 1252},
        {"Za\u017c\u00f3\u0142\u0107", 1250},
        {"\u041f\u0440\u0438\u0432\u0435\u0442", 1251},
        {"\u039a\u03b1\u03bb\u03b7\u03bc\u03ad\u03c1\u03b1", 1253},
        {"\u00c7al\u0131\u015fma", 1254},
        {"\u05e9\u05dc\u05d5\u05dd", 1255},
        {"\u0645\u0631\u062d\u0628\u0627", 1256},
        {"\u0117\u0173", 1257},
        {"\u65e5\u672c\u8a9e", 1252},
    };
    for (const auto& [text, codePage] : cases)
        EXPECT_EQ(CodePages::detectFromUnicode(QString::fromUtf8(text)), codePage) << text;
}

// Real text, its code page and the bytes it has there; the byte-coded form reads those bytes
// through code page 1252 and must come back whole.
struct RoundTrip
{
    const char* text;
    int codePage;
    QByteArray bytes;
};

TEST(CodePages, ByteCodedTextRoundTripsThroughEachCodePage)
{
    // The Japanese row shows the growth in length: two characters become the bytes 93 FA 96 7B,
    // hence four byte-coded characters, the first two being U+201C and U+00FA. The half-width
    // katakana takes a single byte, B1, so 932 text mixes both widths.
    const RoundTrip cases[] = {
        {"Za\u017c\u00f3\u0142\u0107", 1250, QByteArray::fromHex("5a61bff3b3e6")},
        {"\u041f\u0440\u0438\u0432\u0435\u0442", 1251, QByteArray::fromHex("cff0e8e2e5f2")},
        {"Caf\u00e9 \u20ac\u201c\u0178", 1252, QByteArray::fromHex("436166e92080939f")},
        {"\u039a\u03b1\u03bb\u03b7", 1253, QByteArray::fromHex("cae1ebe7")},
        {"\u65e5\u672c", 932, QByteArray::fromHex("93fa967b")},
        {"\uff71", 932, QByteArray::fromHex("b1")},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const QString byteCoded = CodePages::fromUnicode(text, c.codePage);
        // The bytes are compared first, so a wrong table shows up even if fromUnicode and fromAnsi
        // share the same mistake and still cancel out.
        EXPECT_EQ(CodePages::ansiTextToBytes(byteCoded), c.bytes) << c.text;
        EXPECT_EQ(byteCoded, CodePages::bytesToAnsiText(c.bytes)) << c.text;
        EXPECT_EQ(CodePages::fromAnsi(byteCoded, c.codePage), text) << c.text;
    }
    // The example of the Russian greeting, character by character.
    EXPECT_EQ(CodePages::fromUnicode(QString::fromUtf8("\u041f\u0440\u0438\u0432\u0435\u0442"), 1251),
              QString::fromUtf8("\u00cf\u00f0\u00e8\u00e2\u00e5\u00f2"));
}

TEST(CodePages, EveryByteHasACharacterAndBack)
{
    // The standard table of 1252 leaves 81, 8D, 8F, 90 and 9D undefined, yet they need a character
    // here as well: 81, for one, is a lead byte in 932 and would be lost on the way. The run
    // starts with byte 0, so these two functions must not stop at a NUL, unlike fromUnicode.
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString byteCoded = CodePages::bytesToAnsiText(all);
    ASSERT_EQ(byteCoded.size(), 256);
    EXPECT_EQ(CodePages::ansiTextToBytes(byteCoded), all);
}

TEST(CodePages, ConversionEndsAtTheFirstCharacterTheCodePageLacks)
{
    const std::tuple<const char*, int, const char*> cases[] = {
        {"Price \u00e9 5", 1251, "Price "},
        {"\u041f\u0440\u0438\u65e5\u0432", 1251, "\u00cf\u00f0\u00e8"},
        {"abc\u0416def", 1252, "abc"},
        {"Za\u017c\u00f3\u0142\u0107 \u0416", 1250, "Za\u00bf\u00f3\u00b3\u00e6 "},
        {"\u0416", 1253, ""},
        {"\u65e5\ud55c", 932, "\u201c\u00fa"},
        {"\u00e9", 9999, ""},
    };
    for (const auto& [text, codePage, expected] : cases)
        EXPECT_EQ(CodePages::fromUnicode(QString::fromUtf8(text), codePage), QString::fromUtf8(expected))
            << text << " " << codePage;

    // A NUL ends the text as well, and so does a lone surrogate.
    EXPECT_EQ(CodePages::fromUnicode(QStringLiteral("ab") + QChar(0) + QStringLiteral("cd"), 1251),
              QStringLiteral("ab"));
    EXPECT_EQ(CodePages::fromUnicode(QStringLiteral("ab") + QChar(0xD800) + QStringLiteral("cd"), 1250),
              QStringLiteral("ab"));
    // fitsCodePage judges the whole text: 1250 has the e with acute at E9, while 1251 holds a
    // Cyrillic letter there.
    EXPECT_FALSE(CodePages::fitsCodePage(QStringLiteral("a\u00e9"), 1251));
    EXPECT_TRUE(CodePages::fitsCodePage(QStringLiteral("a\u00e9"), 1250));
}

// The way is character to byte by 1252, then byte to character by the page that belongs to the
// locale. For 1258 the locale is 1033, whose page is 1252. Reading F0 by 1258 itself would give
// U+0111 instead of U+00F0.
TEST(CodePages, FromAnsiReadsThroughTheCodePageOfItsLocale)
{
    // 1258 is not in the locale table: its bytes are read as 1252, unchanged.
    EXPECT_EQ(CodePages::fromAnsi(QString::fromUtf8("\u00cf\u00f0"), 1258),
              QString::fromUtf8("\u00cf\u00f0"));
    EXPECT_EQ(CodePages::fromAnsi(QString::fromUtf8("\u00cf\u00f0"), 1252),
              QString::fromUtf8("\u00cf\u00f0"));
    // A character without a byte in code page 1252 becomes "?" before it is read.
    EXPECT_EQ(CodePages::fromAnsi(QString::fromUtf8("a\u0416b"), 1251), QStringLiteral("a?b"));
    // A lead byte of 932 without its trail byte does not take the next text with it.
    EXPECT_EQ(CodePages::fromAnsi(QString::fromUtf8("\u201c"), 932), QString(QChar(0xFFFD)));
}

TEST(CodePages, InternationalCaseChangesKeepTheByteCoding)
{
    const std::tuple<const char*, int, const char*, const char*> cases[] = {
        // byte-coded lower, code page, upper, lower
        {"\u00ef\u00f0\u00e8\u00e2\u00e5\u00f2", 1251, "\u00cf\u00d0\u00c8\u00c2\u00c5\u00d2",
         "\u00ef\u00f0\u00e8\u00e2\u00e5\u00f2"},
        {"za\u00bf\u00f3\u00b3\u00e6", 1250, "ZA\u00af\u00d3\u00a3\u00c6", "za\u00bf\u00f3\u00b3\u00e6"},
        {"\u00e1\u00e2\u00e3", 1253, "\u00c1\u00c2\u00c3", "\u00e1\u00e2\u00e3"},
        {"stra\u00dfe \u00ff", 1252, "STRA\u00dfE \u0178", "stra\u00dfe \u00ff"},
    };
    for (const auto& [text, codePage, upper, lower] : cases) {
        const QString byteCoded = QString::fromUtf8(text);
        EXPECT_EQ(CodePages::upperInternational(byteCoded, codePage), QString::fromUtf8(upper)) << text;
        EXPECT_EQ(CodePages::lowerInternational(QString::fromUtf8(upper), codePage), QString::fromUtf8(lower))
            << text;
    }
}

// Code page 0 names the system's ANSI code page: every conversion treats it as 1252.
TEST(CodePages, CodePageZeroIsTheAnsiCodePage)
{
    // The euro sign, the quote and U+0178 lie at 80, 93 and 9F, where 1252 differs from Latin-1,
    // so treating page 0 as Latin-1 would fail here.
    const QString text = QString::fromUtf8("Caf\u00e9 \u20ac\u201c\u0178");
    const QByteArray bytes = QByteArray::fromHex("436166e92080939f");
    // Starts as false, so the check below passes only if encode reports success itself.
    bool complete = false;
    EXPECT_EQ(CodePages::encode(text, 0, &complete), bytes);
    EXPECT_TRUE(complete);
    EXPECT_EQ(CodePages::decode(bytes, 0), text);
    EXPECT_EQ(CodePages::iconvName(0), CodePages::iconvName(1252));
    EXPECT_TRUE(CodePages::fitsCodePage(text, 0));
    EXPECT_FALSE(CodePages::fitsCodePage(QString::fromUtf8("\u0416"), 0));
    EXPECT_EQ(CodePages::fromUnicode(text, 0), CodePages::fromUnicode(text, 1252));
    EXPECT_EQ(CodePages::fromUnicode(QString::fromUtf8("ab\u0416c"), 0), QStringLiteral("ab"));
    EXPECT_EQ(CodePages::fromAnsi(text, 0), text);
    EXPECT_EQ(CodePages::upperInternational(QString::fromUtf8("caf\u00e9 \u00ff"), 0),
              QString::fromUtf8("CAF\u00c9 \u0178"));
    EXPECT_EQ(CodePages::lowerInternational(QString::fromUtf8("CAF\u00c9"), 0),
              QString::fromUtf8("caf\u00e9"));
    EXPECT_EQ(CodePages::charSetFromCodePage(0), CodePages::charSetFromCodePage(1252));
    EXPECT_EQ(CodePages::lcidFromCodePage(0), CodePages::lcidFromCodePage(1252));
}

} // namespace

/*
 * Converts between Unicode text, the bytes of a Windows code page and byte-coded text, in which a
 * byte appears as its code page 1252 character. Code page 1252 is handled by a small table; the
 * others go through iconv converters cached per thread. encode and decode do the work:
 * fromUnicode, fitsCodePage and detectFromUnicode build on encode, fromAnsi builds on decode, and
 * the two case functions go to Unicode and back through both. A failed conversion shows in the
 * result, as cut text or U+FFFD, not as an exception.
 */
#include "platform/text/CodePages.h"

#include <QHash>
#include <cerrno>
#include <cstring>
#include <iconv.h>
#include <memory>

namespace {

// Characters of bytes 0x80..0x9F in code page 1252; the unassigned ones keep their own number.
constexpr char16_t Cp1252High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                     0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                     0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                     0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Bytes outside 0x80..0x9F have the number of their character; inside that range the table
// decides. So 0x80 gives U+20AC, while 0xE9 stays U+00E9.
QChar cp1252Char(unsigned char byte)
{
    if (byte >= 0x80 && byte <= 0x9F)
        return QChar(Cp1252High[byte - 0x80]);
    return QChar(byte);
}

// The byte of a character in code page 1252, or -1 when it has none.
int cp1252Byte(char16_t c)
{
    // These ranges map to themselves. U+0080..U+009F is left to the search below, which finds just
    // the five unassigned numbers: U+0081 gives 0x81, U+0080 gives -1.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (int i = 0; i < 32; ++i) {
        if (Cp1252High[i] == c)
            return 0x80 + i;
    }
    return -1;
}

// Deleter for the cached shared_ptr<void>: a converter is closed when its thread's cache is
// destroyed.
struct IconvCloser
{
    void operator()(void* cd) const { iconv_close(static_cast<iconv_t>(cd)); }
};

// One converter per direction and code page, opened on first use and kept for the thread.
iconv_t converter(int codePage, bool toBytes)
{
    // An iconv descriptor carries conversion state and must not be used by two threads at once,
    // hence one cache per thread.
    thread_local QHash<int, std::shared_ptr<void>> cache;
    // The sign separates the directions: 1251 is the key for text to bytes, -1251 for bytes to
    // text. Callers resolve code page 0 first, since 0 would give both directions the same key.
    const int key = toBytes ? codePage : -codePage;
    auto it = cache.find(key);
    if (it != cache.end())
        return static_cast<iconv_t>(it->get());
    const QByteArray name = CodePages::iconvName(codePage);
    iconv_t cd = reinterpret_cast<iconv_t>(-1);
    if (!name.isEmpty())
        cd = toBytes ? iconv_open(name.constData(), "UTF-16LE") : iconv_open("UTF-16LE", name.constData());
    // A failed open is remembered as a null pointer, so iconv_open is not tried again. The first
    // call then returns -1 and later ones null, which is why callers test with isOpen.
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        cache.insert(key, nullptr);
        return cd;
    }
    cache.insert(key, std::shared_ptr<void>(cd, IconvCloser()));
    return cd;
}

bool isOpen(iconv_t cd)
{
    return cd != reinterpret_cast<iconv_t>(-1) && cd != nullptr;
}

// Code page 0 asks for the system's ANSI code page.
int effective(int codePage)
{
    return codePage == 0 ? CodePages::AnsiCodePage : codePage;
}

} // namespace

int CodePages::charSetFromCodePage(int codePage)
{
    switch (codePage) {
    case 932:
        return 128;
    case 936:
        return 134;
    case 949:
        return 129;
    case 950:
        return 136;
    case 1250:
        return 238;
    case 1251:
        return 204;
    case 1252:
        return 0;
    case 1253:
        return 161;
    case 1254:
        return 162;
    case 1255:
        return 177;
    case 1256:
        return 178;
    case 1257:
        return 186;
    default:
        return 0;
    }
}

namespace {
struct LcidCodePage
{
    int lcid;
    int codePage;
};
// A code page stands in one row only, so the table can be searched in both directions. 1252 and
// 1033 have no row: they are the fallbacks of the two lookups.
constexpr LcidCodePage LocaleTable[] = {{1025, 1256}, {1028, 950},  {1032, 1253}, {1037, 1255},
                                        {1041, 932},  {1042, 949},  {1045, 1250}, {1049, 1251},
                                        {1055, 1254}, {1061, 1257}, {2052, 936}};
} // namespace

int CodePages::codePageFromLcid(int lcid)
{
    for (const auto& row : LocaleTable) {
        if (row.lcid == lcid)
            return row.codePage;
    }
    return AnsiCodePage;
}

int CodePages::lcidFromCodePage(int codePage)
{
    for (const auto& row : LocaleTable) {
        if (row.codePage == codePage)
            return row.lcid;
    }
    return DefaultLcid;
}

QByteArray CodePages::iconvName(int codePage)
{
    codePage = effective(codePage);
    if (codePage >= 1250 && codePage <= 1258)
        return "CP" + QByteArray::number(codePage);
    switch (codePage) {
    case 932:
        return "CP932";
    case 936:
        return "CP936";
    case 949:
        return "CP949";
    case 950:
        return "CP950";
    default:
        return {};
    }
}

// Returns the bytes up to the first character the code page lacks, also when `complete` comes back
// false. An empty text is complete even in a code page iconv cannot open.
QByteArray CodePages::encode(const QString& text, int codePage, bool* complete)
{
    codePage = effective(codePage);
    QByteArray out;
    bool whole = true;
    if (codePage == AnsiCodePage) {
        out.reserve(text.size());
        for (QChar c : text) {
            const int b = cp1252Byte(c.unicode());
            if (b < 0) {
                whole = false;
                break;
            }
            out.append(char(b));
        }
    } else {
        iconv_t cd = converter(codePage, true);
        if (!isOpen(cd)) {
            whole = text.isEmpty();
        } else {
            // Calls on this thread share the converter; null buffers put it back in its initial
            // state, whatever an earlier conversion that stopped midway left behind.
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            QByteArray in(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
            char* inPtr = in.data();
            size_t inLeft = size_t(in.size());
            // Four bytes for each UTF-16 unit plus 16 is a first size; E2BIG below doubles it.
            out.resize(text.size() * 4 + 16);
            char* outPtr = out.data();
            size_t outLeft = size_t(out.size());
            while (inLeft > 0) {
                const size_t r = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
                if (r != size_t(-1))
                    break;
                if (errno == E2BIG) {
                    // iconv has moved the pointers past what it converted, so the loop resumes
                    // there. resize may move the buffer: the offset is taken before it and outPtr
                    // is set anew after it.
                    const qsizetype used = outPtr - out.data();
                    out.resize(out.size() * 2);
                    outPtr = out.data() + used;
                    outLeft = size_t(out.size() - used);
                    continue;
                }
                // EILSEQ or EINVAL: a character without an exact form (or a lone surrogate).
                whole = false;
                break;
            }
            out.resize(outPtr - out.data());
        }
    }
    if (complete)
        *complete = whole;
    return out;
}

// Unlike encode, this goes on after a bad sequence. Without an iconv converter the result is one
// U+FFFD for each byte.
QString CodePages::decode(const QByteArray& bytes, int codePage)
{
    codePage = effective(codePage);
    if (codePage == AnsiCodePage)
        return bytesToAnsiText(bytes);
    iconv_t cd = converter(codePage, false);
    if (!isOpen(cd))
        return QString(bytes.size(), QChar(0xFFFD));
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    QByteArray in = bytes;
    char* inPtr = in.data();
    size_t inLeft = size_t(in.size());
    QByteArray out;
    out.resize(bytes.size() * 4 + 16);
    char* outPtr = out.data();
    size_t outLeft = size_t(out.size());
    const char16_t replacement = 0xFFFD;
    while (inLeft > 0) {
        const size_t r = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
        if (r != size_t(-1))
            break;
        // The second test makes room for the two-byte U+FFFD written below, which would otherwise
        // run past the buffer when bad input is met with the output nearly full.
        if (errno == E2BIG || outLeft < 2) {
            const qsizetype used = outPtr - out.data();
            out.resize(out.size() * 2);
            outPtr = out.data() + used;
            outLeft = size_t(out.size() - used);
            continue;
        }
        // A byte the code page does not define, or a lead byte without its trail: skip one byte.
        memcpy(outPtr, &replacement, 2);
        outPtr += 2;
        outLeft -= 2;
        // Skipping one byte, not a pair, lets the byte after a bad lead byte be read as a
        // character of its own.
        ++inPtr;
        --inLeft;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    const qsizetype used = outPtr - out.data();
    return QString(reinterpret_cast<const QChar*>(out.constData()), used / 2);
}

QString CodePages::bytesToAnsiText(const QByteArray& bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* dst = text.data();
    for (char b : bytes)
        *dst++ = cp1252Char(static_cast<unsigned char>(b));
    return text;
}

QByteArray CodePages::ansiTextToBytes(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (QChar c : text) {
        const int b = cp1252Byte(c.unicode());
        bytes.append(b < 0 ? '?' : char(b));
    }
    return bytes;
}

QString CodePages::cutAtNul(const QString& text)
{
    const qsizetype nul = text.indexOf(QChar(0));
    return nul < 0 ? text : text.left(nul);
}

bool CodePages::fitsCodePage(const QString& text, int codePage)
{
    bool complete = false;
    encode(text, codePage, &complete);
    return complete;
}

// The order decides between several fits: plain ASCII gives 1252, while "Привет" fails 1252 and
// 1250 and gives 1251. Double-byte code pages are not tried, so 1252 can also mean that none
// fitted.
int CodePages::detectFromUnicode(const QString& text)
{
    for (int codePage : {1252, 1250, 1251, 1253, 1254, 1255, 1256, 1257}) {
        if (fitsCodePage(text, codePage))
            return codePage;
    }
    return AnsiCodePage;
}

// In 1251 "Я" is byte 0xDF, so the result is "ß", the 1252 character of that byte.
QString CodePages::fromUnicode(const QString& text, int codePage)
{
    return cutAtNul(bytesToAnsiText(encode(text, codePage)));
}

// The trip through the locale id sends a code page without a row, 0 among them, to 1033 and on to
// 1252; 1251 goes to 1049 and back to 1251.
QString CodePages::fromAnsi(const QString& byteCoded, int codePage)
{
    return decode(ansiTextToBytes(byteCoded), codePageFromLcid(lcidFromCodePage(codePage)));
}

namespace {
QString mapCase(const QString& text, bool upper)
{
    // One character for one: "ß" stays "ß", so the byte-coded length does not change.
    QList<uint> points = text.toUcs4();
    // Mapping code points instead of UTF-16 units keeps surrogate pairs together.
    for (uint& p : points)
        p = upper ? QChar::toUpper(p) : QChar::toLower(p);
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(points.constData()), points.size());
}
} // namespace

// With 1251, "ÿ" is byte 0xFF and reads as "я"; its capital "Я" is byte 0xDF, which comes back as
// "ß". Changing the byte-coded characters directly would apply the case rules of the wrong
// letters.
QString CodePages::upperInternational(const QString& byteCoded, int codePage)
{
    return fromUnicode(mapCase(fromAnsi(byteCoded, codePage), true), codePage);
}

QString CodePages::lowerInternational(const QString& byteCoded, int codePage)
{
    return fromUnicode(mapCase(fromAnsi(byteCoded, codePage), false), codePage);
}

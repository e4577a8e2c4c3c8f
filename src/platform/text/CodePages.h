#pragma once

#include <QByteArray>
#include <QString>

// Windows code pages on this platform. The system's ANSI code page is 1252: a "byte-coded" text
// holds one character per byte, each byte read through code page 1252 (its five unassigned bytes
// stand for the characters of the same number, so every byte has a character and back).
// Code page 0 stands for the ANSI code page in every conversion. The conversions themselves go
// through iconv; nothing here raises.
class CodePages
{
public:
    static constexpr int AnsiCodePage = 1252;
    static constexpr int DefaultLcid = 1033;

    // Font character set of a code page (0 for 1252 and any code page outside the table).
    static int charSetFromCodePage(int codePage);
    // Locale id and code page of the locale table; 1252 and 1033 outside it.
    static int codePageFromLcid(int lcid);
    static int lcidFromCodePage(int codePage);
    // The iconv name of a Windows code page, empty when iconv has none.
    static QByteArray iconvName(int codePage);

    // Bytes of the text in the code page. A character the code page does not hold exactly (no
    // best-fit substitutes) ends the conversion; `complete` tells whether the whole text went.
    static QByteArray encode(const QString& text, int codePage, bool* complete = nullptr);
    // Text of the bytes read in the code page; a byte sequence the code page does not define
    // becomes U+FFFD.
    static QString decode(const QByteArray& bytes, int codePage);

    // Bytes as byte-coded text (through the ANSI code page) and back; a character that code page
    // lacks becomes "?".
    static QString bytesToAnsiText(const QByteArray& bytes);
    static QByteArray ansiTextToBytes(const QString& text);

    // The text up to, not including, its first NUL character.
    static QString cutAtNul(const QString& text);
    // True when every character of the text has an exact byte form in the code page.
    static bool fitsCodePage(const QString& text, int codePage);

    // The first of 1252, 1250, 1251, 1253, 1254, 1255, 1256, 1257 that holds the whole text, else 1252.
    static int detectFromUnicode(const QString& text);
    // Byte-coded text of the code page, ending where a character has no exact equivalent (or at a NUL).
    // A double-byte code page gives all the bytes it needs, even more than the text has characters.
    static QString fromUnicode(const QString& text, int codePage);
    // Real text of byte-coded text of the code page (read through the ANSI code page of the
    // code page's locale: unchanged for 1252 and code pages outside the locale table).
    static QString fromAnsi(const QString& byteCoded, int codePage);
    // Case changes of byte-coded text by the one-to-one Unicode case mapping.
    static QString upperInternational(const QString& byteCoded, int codePage);
    static QString lowerInternational(const QString& byteCoded, int codePage);
};

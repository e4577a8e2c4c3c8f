#pragma once

#include <QDate>
#include <QTime>

// The text form dates have in the engines: "yyyy-mm-dd", optionally followed by " hh:mm", ":ss"
// and a fraction of a second (or a "T" in place of the blank), as the embedded file stores them
// and the server writes them.
class DateText
{
public:
    // The date and time of the text's fields, kept as they are (no time zone touches them); false
    // when the text is no date.
    static bool parse(const char* text, int length, QDate* date, QTime* time);
    // The one stored form of a moment, "yyyy-mm-dd hh:mm:ss.fff", which sorts and compares as the
    // moment does.
    static QString text(const QDate& date, const QTime& time);
};

/*
 * Lets googletest print Qt texts readably in failed expectations: a string in quotes, a list as
 * quoted strings in braces, an empty list as {}.
 */
#pragma once

#include <QString>
#include <QStringList>
#include <ostream>

// Texts in failure messages as texts, not as bytes.
#ifndef KEL_TEST_QSTRING_PRINTTO
#define KEL_TEST_QSTRING_PRINTTO
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}
#endif

inline void PrintTo(const QStringList& texts, std::ostream* out)
{
    *out << '{';
    for (qsizetype i = 0; i < texts.size(); ++i)
        *out << (i ? ", \"" : "\"") << texts[i].toStdString() << '"';
    *out << '}';
}

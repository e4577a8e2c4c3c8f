#include "controls/tree/RequestTemplate.h"

#include "platform/error/KelError.h"

#include <QLocale>

namespace {

// A decimal without sign or leading zero at `pos`; -1 when there is none. Nine digits at most,
// which keeps the number inside 32 bits.
int readNumber(const QString& text, qsizetype& pos)
{
    const qsizetype start = pos;
    while (pos < text.size() && text.at(pos).isDigit() && text.at(pos).unicode() < 128)
        ++pos;
    const qsizetype length = pos - start;
    if (length == 0 || length > 9 || (length > 1 && text.at(start) == QLatin1Char('0')))
        return -1;
    return text.mid(start, length).toInt();
}

} // namespace

QString RequestTemplate::fill(const QString& text, const Lookup& lookup)
{
    if (!text.contains(Mark))
        return text;
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text.at(i);
        if (c != Mark) {
            out += c;
            ++i;
            continue;
        }
        // Try "$n$" and "$L@n$" at this mark; on failure the mark is copied and the scan goes on
        // with the next character, which may open a placeholder of its own.
        qsizetype pos = i + 1;
        int level = -1;
        int index = readNumber(text, pos);
        if (index >= 0 && pos < text.size() && text.at(pos) == Delimiter) {
            level = index;
            ++pos;
            index = readNumber(text, pos);
        }
        const Value* value = nullptr;
        if (index >= 0 && pos < text.size() && text.at(pos) == Mark)
            value = lookup(level, index);
        if (!value) {
            out += c;
            ++i;
            continue;
        }
        out += literal(*value);
        i = pos + 1;
    }
    return out;
}

QString RequestTemplate::literal(const Value& value)
{
    switch (value.type()) {
    case Value::Type::Empty:
        return QString();
    case Value::Type::Null:
        throw KelError::runtime(KelErrors::InvalidUseOfNull, QStringLiteral("RequestTemplate"));
    case Value::Type::String: {
        QString text = value.toString();
        text.replace(QLatin1Char('\''), QStringLiteral("''"));
        return QLatin1Char('\'') + text + QLatin1Char('\'');
    }
    case Value::Type::Long:
        return QString::number(value.toLong());
    case Value::Type::Double:
        // The shortest text that reads back as the same number, with a point in any locale.
        return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    case Value::Type::Bool:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case Value::Type::Date: {
        const QTime time = value.timePart();
        QString text = value.datePart().toString(QStringLiteral("yyyy-MM-dd"));
        if (time.isValid() && time != QTime(0, 0))
            text +=
                time.toString(time.msec() ? QStringLiteral(" HH:mm:ss.zzz") : QStringLiteral(" HH:mm:ss"));
        return QLatin1Char('\'') + text + QLatin1Char('\'');
    }
    case Value::Type::Array:
        break;
    }
    throw KelError::runtime(KelErrors::TypeMismatch, QStringLiteral("RequestTemplate"));
}

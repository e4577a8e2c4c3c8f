/*
 * Splits both texts at the dots and lets the first differing part decide, so "1.2" equals "1.2.0".
 */
#include "startup/VersionNumber.h"

#include <QStringList>

namespace {
qint64 partValue(const QString& part)
{
    const QString text = part.trimmed();
    qsizetype digits = 0;
    // Eighteen digits fit a qint64 whatever they are; further digits are ignored. "12b" gives 12.
    while (digits < text.size() && text.at(digits).isDigit() && digits < 18)
        ++digits;
    return digits ? text.left(digits).toLongLong() : 0;
}
} // namespace

int VersionNumber::compare(const QString& a, const QString& b)
{
    const QStringList left = a.split(QLatin1Char('.'));
    const QStringList right = b.split(QLatin1Char('.'));
    const qsizetype count = std::max(left.size(), right.size());
    for (qsizetype i = 0; i < count; ++i) {
        const qint64 l = i < left.size() ? partValue(left[i]) : 0;
        const qint64 r = i < right.size() ? partValue(right[i]) : 0;
        if (l != r)
            return l < r ? -1 : 1;
    }
    return 0;
}

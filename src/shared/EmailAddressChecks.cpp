/*
 * Splits typed text at "," and ";" and sends each trimmed entry to one of two textual checks,
 * chosen by whether it holds a "/". The first entry that fails ends the test for the whole list.
 */
#include "shared/EmailAddressChecks.h"

#include "shared/Globals.h"

#include <QStringList>

namespace EmailAddressChecks {

bool isValidList(const QString& addresses)
{
    const QString text = Globals::trimBlanks(addresses);
    if (text.isEmpty())
        return true;
    QString list = text;
    list.replace(QLatin1Char(';'), QLatin1Char(','));
    for (const QString& piece : list.split(QLatin1Char(','))) {
        const QString address = Globals::trimBlanks(piece);
        const bool valid = address.contains(QLatin1Char('/')) ? isSlashForm(address) : isNormalForm(address);
        if (!valid)
            return false;
    }
    return true;
}

bool isSlashForm(const QString& address)
{
    const QStringList parts = Globals::trimBlanks(address).split(QLatin1Char('/'));
    if (parts.size() < 3)
        return false;
    for (const QString& part : parts) {
        if (Globals::trimBlanks(part).isEmpty())
            return false;
    }
    return !address.contains(QLatin1Char('@'));
}

bool isNormalForm(const QString& address)
{
    static const QString refused = QStringLiteral("!#$%^&*()=+{}[]|\\;:'/?>,< ");
    if (address.contains(QLatin1Char('"')) || address.contains(QStringLiteral("..")))
        return false;
    for (const QChar c : refused) {
        if (address.contains(c))
            return false;
    }
    const qsizetype at = address.indexOf(QLatin1Char('@'));
    // Covers both a missing "@" (-1) and one in first place (0), which leaves no name.
    if (at <= 0)
        return false;
    const QString domain = address.mid(at + 1);
    if (domain.contains(QLatin1Char('@')))
        return false;
    const qsizetype dot = domain.indexOf(QLatin1Char('.'));
    return dot > 0 && dot != domain.size() - 1;
}

} // namespace EmailAddressChecks

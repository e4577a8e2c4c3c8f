/*
 * Works out what a user may do by running three readers over one UserRight and then turning the
 * result into toolbar buttons. The readers must run in the order administrators, translators,
 * stock managers: the first overwrites Flags, the second sets its flag only while Flags is 0, and
 * the third adds its bit to what is there. Start from a fresh UserRight, since a reader that finds
 * no match leaves Flags and Languages as they were.
 */
#include "catalogue/CatalogueRights.h"

#include "platform/error/KelError.h"
#include "platform/value/Value.h"

#include <QStringList>

namespace CatalogueRights {

namespace {

// Its first character is also the field separator, so a value has to be split into entries before
// an entry is split into fields.
const QString EntrySeparator = QStringLiteral("\u00AE\u00A9");
const QString FieldSeparator = QStringLiteral("\u00AE");

QStringList entries(const QString& value)
{
    // Splitting an empty string would give one empty entry, which would then be examined as a user
    // code.
    return value.isEmpty() ? QStringList() : value.split(EntrySeparator);
}

// The entry's first field read as a number, as the classic conversion of text to a double does.
bool isUser(const QString& field, int userCode)
{
    return Value(field).toDouble() == double(userCode);
}

} // namespace

void readAdministrators(UserRight& right, const QString& value, int userCode)
{
    for (const QString& entry : entries(value)) {
        if (isUser(entry, userCode)) {
            right.Flags = Administrator;
            return;
        }
    }
}

void readTranslators(UserRight& right, const QString& value, int userCode)
{
    for (const QString& entry : entries(value)) {
        const QStringList fields = entry.split(FieldSeparator);
        // Checked before the user code is compared, so a malformed entry for somebody else stops
        // the search too if it stands ahead of the match.
        if (fields.size() != 2)
            throw KelError(KelErrors::ApplicationError,
                           QStringLiteral("Wrong content of translator definition. Check definition of "
                                          "VOB_SAMPLE_TRAN in Q_Config."));
        if (isUser(fields.at(0), userCode)) {
            // An administrator keeps Flags at 1 and still receives the languages below.
            if (right.Flags == 0)
                right.Flags = Translator;
            right.Languages = fields.at(1);
            return;
        }
    }
}

void readStockManagers(UserRight& right, const QString& value, int userCode)
{
    right.Department = 0;
    for (const QString& entry : entries(value)) {
        const QStringList fields = entry.split(FieldSeparator);
        if (isUser(fields.at(0), userCode)) {
            // Added to the earlier rights: 1 becomes 5 and 2 becomes 6.
            right.Flags |= StockManager;
            if (fields.size() < 2)
                throw KelError::runtime(KelErrors::SubscriptOutOfRange);
            right.Department = Value(fields.at(1)).toInt();
            return;
        }
    }
}

QString missingRowDescription(const QString& key)
{
    const QString who = key == QLatin1String("VOB_SAMPLE_ADMIN")  ? QStringLiteral("Admin")
                        : key == QLatin1String("VOB_SAMPLE_TRAN") ? QStringLiteral("Translator")
                                                                  : QStringLiteral("Stock manager");
    return who + QStringLiteral(" rights were not defined. Check definition of ") + key +
           QStringLiteral(" in Q_Config.");
}

Buttons buttons(const UserRight& right, const QString& language)
{
    Buttons b;
    const bool english = language == QLatin1String("E");
    if (right.Flags & Administrator) {
        b.add = english;
        b.edit = true;
        b.del = english;
    }
    // With Languages "FD", a translator gets edit under "D" or "d" but not under "E".
    if ((right.Flags & Translator) && right.Languages.contains(language, Qt::CaseInsensitive))
        b.edit = true;
    if ((right.Flags & StockManager) && english)
        b.edit = true;
    return b;
}

} // namespace CatalogueRights

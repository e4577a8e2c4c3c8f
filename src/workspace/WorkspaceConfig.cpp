/*
 * Reads settings packed into one text: userKey and dcEntry take the first entry whose first field
 * matches, and charSet searches the raw text. The entry separator begins with the field separator,
 * so a value must be split into entries before fields.
 */
#include "workspace/WorkspaceConfig.h"

#include "platform/error/KelError.h"
#include "platform/value/Value.h"

#include <QStringList>

const QString WorkspaceConfig::EntrySeparator = QStringLiteral("\u00AE\u00A9");
const QString WorkspaceConfig::FieldSeparator = QStringLiteral("\u00AE");

namespace {

// The entries of a value; an empty value has none, as splitting an empty text gives nothing.
QStringList entriesOf(const QString& value)
{
    if (value.isEmpty())
        return {};
    return value.split(WorkspaceConfig::EntrySeparator);
}

// The fields of an entry; an empty entry has none, so reading its first field is a fault.
QStringList fieldsOf(const QString& entry)
{
    if (entry.isEmpty())
        return {};
    return entry.split(WorkspaceConfig::FieldSeparator);
}

// The reference points into the list, which must outlive it.
const QString& field(const QStringList& fields, int index)
{
    if (index >= fields.size())
        throw KelError::runtime(KelErrors::SubscriptOutOfRange);
    return fields.at(index);
}

} // namespace

std::optional<QString> WorkspaceConfig::userKey(const QString& value, const QString& login)
{
    const QString wanted = login.toUpper();
    for (const QString& entry : entriesOf(value)) {
        const QStringList fields = fieldsOf(entry);
        if (field(fields, 0).toUpper() == wanted)
            return field(fields, 1);
    }
    return std::nullopt;
}

WorkspaceConfig::DcEntry WorkspaceConfig::dcEntry(const QString& value, const QString& effectiveName)
{
    DcEntry result;
    for (const QString& entry : entriesOf(value)) {
        const QStringList fields = fieldsOf(entry);
        // Only the entry's side is raised to upper case, so effectiveName must arrive in upper
        // case to match.
        if (field(fields, 0).toUpper() != effectiveName)
            continue;
        result.found = true;
        result.code = field(fields, 1);
        result.name = field(fields, 2);
        result.carrier = field(fields, 3);
        result.bulk = field(fields, 4) == QLatin1String("BULK_YES");
        result.raisedForLogin = field(fields, 5);
        // A matching entry therefore needs seven fields, while the others need only their first.
        result.raisedForUCode = Value(field(fields, 6)).toInt();
        break;
    }
    return result;
}

int WorkspaceConfig::charSet(const QString& value, const QString& code)
{
    // The separators on both sides keep code "1" from matching inside "®12®".
    const qsizetype listed = value.indexOf(FieldSeparator + code + FieldSeparator);
    if (listed < 0)
        return 0;
    // The number is the three characters before the nearest brace to the left: "204{®RU®" with
    // code "RU" has its brace at 3 and gives 204. A brace below 3, or none (-1), leaves no room
    // for them.
    const qsizetype brace = value.left(listed).lastIndexOf(QLatin1Char('{'));
    if (brace < 3)
        throw KelError::runtime(KelErrors::InvalidProcedureCall);
    return Value(value.mid(brace - 3, 3)).toInt();
}

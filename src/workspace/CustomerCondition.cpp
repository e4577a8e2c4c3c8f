/*
 * Both directions are plain text substitution: the search text is swapped for the token on the way
 * to the dialog and back again afterwards.
 */
#include "workspace/CustomerCondition.h"

const QString CustomerCondition::NoSearch = QStringLiteral("%%");
const QString CustomerCondition::Token = QStringLiteral("$val$");

CustomerCondition::DialogValues CustomerCondition::toDialog(const QString& condition)
{
    // "abc%" gives the text "abc" and the operator "$val$%"; fromDialog with "xyz" and that
    // operator makes "xyz%".
    DialogValues values;
    values.filterValue = QString(condition).remove(QLatin1Char('%'));
    values.sqlCondition = condition;
    // An empty text would be found between every two characters.
    if (!values.filterValue.isEmpty())
        values.sqlCondition.replace(values.filterValue, Token, Qt::CaseInsensitive);
    return values;
}

QString CustomerCondition::fromDialog(const QString& filterValue, const QString& sqlCondition)
{
    if (filterValue.size() < MinimumLength)
        return NoSearch;
    return QString(sqlCondition).replace(Token, filterValue, Qt::CaseInsensitive);
}

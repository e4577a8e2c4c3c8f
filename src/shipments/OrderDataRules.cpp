/*
 * Pure text and number rules around an order look-up, without state. An order text is reduced to
 * digits and wrapped as form data; for the reply, DeliveryEntry and DeliveryPath read the same two
 * numbers through WholeNumber, once for display and once as a padded search path. Text that cannot
 * be used yields an empty result or a default instead of an error.
 */
#include "shipments/OrderDataRules.h"

#include "platform/value/Value.h"

#include <cmath>

QString OrderDataRules::ReturnNonAlpha(const QString& as_Text)
{
    QString digits;
    for (const QChar c : as_Text) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits += c;
    }
    return digits;
}

QString OrderDataRules::OrderNumber(const QString& as_Text)
{
    // split returns at least one part even for an empty text, so constLast has something to read.
    return ReturnNonAlpha(as_Text.split(QLatin1Char(' ')).constLast());
}

QString OrderDataRules::RequestBody(const QString& as_Digits)
{
    return QStringLiteral("as_order_No=") + as_Digits;
}

std::optional<qint64> OrderDataRules::WholeNumber(const QString& as_Text)
{
    const Value value(as_Text);
    if (as_Text.trimmed().isEmpty() || !value.isNumeric())
        return std::nullopt;
    const double number = value.toDouble();
    // A number beyond every delivery number is no delivery number.
    if (!std::isfinite(number) || std::fabs(number) >= 1e15)
        return std::nullopt;
    // Below 1e15 a double holds whole numbers exactly and the cast cannot overflow.
    return qint64(std::nearbyint(number));
}

QString OrderDataRules::Padded(qint64 al_Number, int digits)
{
    // The sign comes on top of the width: -42 with six digits gives "-000042". Longer numbers are
    // not cut.
    const QString text =
        QString::number(al_Number < 0 ? -al_Number : al_Number).rightJustified(digits, QLatin1Char('0'));
    return al_Number < 0 ? QLatin1Char('-') + text : text;
}

QString OrderDataRules::DeliveryEntry(const QString& as_Delivery, const QString& as_Item)
{
    const std::optional<qint64> delivery = WholeNumber(as_Delivery);
    if (!delivery || *delivery == 0)
        return {};
    const std::optional<qint64> item = WholeNumber(as_Item);
    // "0080012345" and "000010" are listed as "80012345/10".
    return item ? QString::number(*delivery) + QLatin1Char('/') + QString::number(*item)
                : QString::number(*delivery);
}

QString OrderDataRules::DeliveryPath(const QString& as_Delivery, const QString& as_Item)
{
    const std::optional<qint64> delivery = WholeNumber(as_Delivery);
    if (!delivery)
        return {};
    // Padding restores the zeros the entry lost: 4711 and 10 search for '0000004711' and '000010'.
    // A delivery number of 0 still gives a path here, unlike in DeliveryEntry.
    const QString path = QStringLiteral("/DataSet/inforow[DELIV_NUMB='") + Padded(*delivery, 10);
    if (const std::optional<qint64> item = WholeNumber(as_Item))
        return path + QStringLiteral("' and DELIV_ITEM='") + Padded(*item, 6) + QStringLiteral("' ]");
    return path + QStringLiteral("']");
}

QString OrderDataRules::BestMatchingPostCode(const QStringList& entries, const QString& as_PostCode)
{
    const QString* best = nullptr;
    for (const QString& entry : entries) {
        // For "1050" the entries "1", "10" and "12" give "10". An empty entry begins every post
        // code, hence the check for an empty best at the end.
        if (entry.size() <= as_PostCode.size() && as_PostCode.startsWith(entry, Qt::CaseSensitive) &&
            (!best || entry.size() > best->size()))
            best = &entry;
    }
    return best && !best->isEmpty() ? *best : as_PostCode;
}

int OrderDataRules::TimeoutSeconds(const QString& as_Setting)
{
    bool ok = false;
    const int seconds = as_Setting.trimmed().toInt(&ok);
    // "90" gives 90, while "0", "3601" and "30s" give the default.
    return ok && seconds >= 1 && seconds <= 3600 ? seconds : DefaultTimeoutSeconds;
}

#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The rules of the order look-up that need no widget: what is sent for an order text, how a
// delivery row of the reply is listed and found again, and which post code of a list fits best.
class OrderDataRules
{
public:
    // The time-out of one call when the configuration gives none.
    static constexpr int DefaultTimeoutSeconds = 30;

    // The characters of the text that are the digits 0 to 9, in order.
    static QString ReturnNonAlpha(const QString& as_Text);
    // The digits of the last word of the order text, split at single blanks ("SO 4711" sends 4711;
    // a text ending in a blank sends nothing).
    static QString OrderNumber(const QString& as_Text);
    // The form data the service is asked with.
    static QString RequestBody(const QString& as_Digits);

    // The number a reply's text stands for, rounded to a whole one; none for text that is no number.
    static std::optional<qint64> WholeNumber(const QString& as_Text);
    // The number with leading zeros to that many digits, a minus sign before them.
    static QString Padded(qint64 al_Number, int digits);
    // The delivery list's entry for a row: delivery and item number as numbers joined by "/", the
    // delivery number alone when the item is no number; empty for a row that is not listed (a
    // delivery number of 0 or none).
    static QString DeliveryEntry(const QString& as_Delivery, const QString& as_Item);
    // The path that finds a delivery row again by its padded numbers (ten and six digits); empty
    // when the delivery number is no number. Only padded digits enter the path.
    static QString DeliveryPath(const QString& as_Delivery, const QString& as_Item);

    // The entry of the list that begins the post code and is longest (the first of equal length),
    // compared with case; the post code itself when none does or the best is empty.
    static QString BestMatchingPostCode(const QStringList& entries, const QString& as_PostCode);

    // The seconds a configured time-out gives: a whole number from 1 to 3600, else the default.
    static int TimeoutSeconds(const QString& as_Setting);
};

/*
 * Judges the entered values of a shipment and the typing of its time fields, reporting results as
 * plain values that the caller acts on. check walks a fixed sequence and returns at the first
 * failure, so later rules may rely on what earlier ones established. The time functions form a
 * pair: one strips the separator for editing, the other validates and puts it back.
 */
#include "shipments/ShipmentChecks.h"

#include "shared/Globals.h"

#include <QDateTime>

namespace ShipmentChecks {

namespace {

Failure failure(int rule, const QString& message, const char* control, Focus focus)
{
    return Failure{rule, message, QLatin1String(control), focus};
}

// Filled in, then a number.
std::optional<Failure> numberRule(int rule, const QString& text, const char* control)
{
    // An empty box and a bad number differ in focus as well as message: the bad text is selected
    // after the message so that it can be typed over.
    if (text.isEmpty())
        return failure(rule, MustBeFilled, control, Focus::Before);
    if (!isNumber(text))
        return failure(rule, MustBeNumeric, control, Focus::AfterSelected);
    return std::nullopt;
}

// Shared by the price-list and the manual case, which pass their own rule number. The country is
// tested before the post code.
std::optional<Failure> destinationRule(int rule, const Entry& e)
{
    if (e.countryKey.isEmpty())
        return failure(rule, MustBeFilled, "cbo_country", Focus::After);
    if (e.postCode.isEmpty())
        return failure(rule, MustBeFilled, "cbo_postCode", Focus::After);
    return std::nullopt;
}

// True for an empty text, so callers have to check the length themselves.
bool allDigits(const QString& text)
{
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

} // namespace

bool isNumber(const QString& text)
{
    // "." alone passes the decimal-string test but is no number: it would reach a statement as it is.
    if (!Globals::IsDecimalString(text))
        return false;
    for (const QChar c : text) {
        if (c.isDigit())
            return true;
    }
    return false;
}

// Skips leading blanks, takes one sign, then reads digits up to a second point or any other
// character. "12.5kg" gives 12.5, " -3.2.1" gives -3.2 and "1,5" gives 1.
double leadingNumber(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == QLatin1Char(' '))
        ++i;
    const qsizetype start = i;
    if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+')))
        ++i;
    bool point = false;
    bool digits = false;
    for (; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            digits = true;
        } else if (c == QLatin1Char('.') && !point) {
            point = true;
        } else {
            break;
        }
    }
    // A lone sign or point counts as no number.
    if (!digits)
        return 0;
    return text.mid(start, i - start).toDouble();
}

bool shipsAfterDelivery(const QString& shipDate, const QString& deliveryDate)
{
    const QDate ship = Globals::StringToDate(shipDate).date();
    const QDate delivery = Globals::StringToDate(deliveryDate).date();
    // Shipping on the 12th for delivery on the 10th gives 2 and is true; the same day gives 0 and
    // is allowed.
    return delivery.daysTo(ship) > 0;
}

Outcome check(const Entry& e)
{
    const auto fail = [](std::optional<Failure> f) { return Outcome{std::move(f), false}; };
    if (e.carrierKey.isEmpty())
        return fail(failure(Carrier, MustBeFilled, "cbo_carrier", Focus::Before));
    if (e.equipmentKey.isEmpty())
        return fail(failure(Equipment, MustBeFilled, "cbo_Equipement", Focus::Before));
    if (e.customerName.isEmpty())
        return fail(failure(CustomerName, MustBeFilled, "txt_CustName", Focus::Before));
    if (e.address.isEmpty())
        return fail(failure(Address, MustBeFilled, "txt_ShipAdd", Focus::Before));
    if (e.orderNumber.isEmpty())
        return fail(failure(OrderNumber, MustBeFilled, "txt_VeskOrderNb", Focus::Before));
    if (e.deliveryDate.isEmpty())
        return fail(failure(DeliveryDate, MustBeFilled, "txt_DeliveryDate", Focus::Before));
    // Has to follow the test for an empty delivery date, because the text is parsed as a date
    // here.
    if (shipsAfterDelivery(e.shipDate, e.deliveryDate))
        return fail(
            failure(DeliveryNotBeforeShipping, DeliveryBeforeShipping, "txt_DeliveryDate", Focus::After));
    if (auto f = numberRule(Quantity, e.quantity, "txt_QuantityWeight"))
        return fail(f);
    if (auto f = numberRule(LoadedQuantity, e.realQuantity, "txt_RealQuantity"))
        return fail(f);
    if (e.unitKey.isEmpty())
        return fail(failure(Unit, MustBeFilled, "cbo_UOM", Focus::After));
    if (auto f = numberRule(OrderInGroup, e.order, "txt_tranOrder"))
        return fail(f);
    if (auto f = numberRule(FreightCost, e.freightCost, "txt_paidByCustomer"))
        return fail(f);
    // The freight currency's rule sends the user to the unit box.
    if (leadingNumber(e.freightCost) != 0 && !e.currencySelected)
        return fail(failure(FreightCurrency, MustBeFilled, "cbo_UOM", Focus::After));
    // The price list takes precedence: when both flags are set, the manual rule is not reached.
    // The capacity rule is not decided here, so success is returned with its flag set.
    if (e.priceList) {
        if (auto f = destinationRule(Destination, e))
            return fail(f);
        return Outcome{std::nullopt, true};
    }
    if (e.manual) {
        if (auto f = destinationRule(ManualDestination, e))
            return fail(f);
    }
    return Outcome{};
}

QString enteringTime(const QString& text)
{
    // "09:30" becomes "0930". The middle character is dropped whatever it is.
    if (text.size() == 5)
        return text.left(2) + text.right(2);
    return text;
}

TimeEntry leavingTime(const QString& text)
{
    QString t = text;
    // From here on t is what the field will hold even when refused: "25:00" comes back as "2500"
    // with WrongFormat.
    if (t.size() == 5 && t.at(2) == QLatin1Char(':'))
        t = t.left(2) + t.right(2);
    if (!Globals::IsDecimalString(t))
        return {t, OnlyNumeric};
    // A point passes the decimal test but makes no time of day ("09.3" would be kept as 09:.3).
    if (t.size() != 4 || !allDigits(t))
        return {t, WrongFormat};
    // "2359" passes and becomes "23:59"; "2400" fails on the hour and "1260" on the minutes.
    if (t.left(2).toInt() > 23 || t.right(2).toInt() > 59)
        return {t, WrongFormat};
    return {t.left(2) + QLatin1Char(':') + t.right(2), 0};
}

} // namespace ShipmentChecks

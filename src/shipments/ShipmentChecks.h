#pragma once

#include <QString>
#include <optional>

// The entry checks a shipment editor runs before it writes a shipment, as a table of rules over the
// values of its fields. The first rule that fails decides: its message, the control that gets the
// focus and when. The truck-capacity rule needs the cost engine, so the checks only say when it is
// due; the editor asks the engine then. Nothing here touches a widget or the database.
namespace ShipmentChecks {

inline const QString MustBeFilled = QStringLiteral("Value must be filled in");
inline const QString MustBeNumeric = QStringLiteral("Value must be a numeric");
inline const QString DeliveryBeforeShipping = QStringLiteral("The delivery date must be greater") +
                                              QChar(10) + QStringLiteral("than the shipping date");

// Rule numbers, as the editors' rule table counts them.
enum Rule
{
    Carrier = 1,
    Equipment,
    CustomerName,
    Address,
    OrderNumber,
    DeliveryDate,
    DeliveryNotBeforeShipping,
    Quantity,
    LoadedQuantity,
    Unit,
    OrderInGroup,
    FreightCost,
    FreightCurrency,
    Destination,
    TruckCapacity,
    ManualDestination
};

// The fields as the editor holds them: keys of the selected entries, texts of the boxes.
struct Entry
{
    QString carrierKey;
    QString equipmentKey;
    QString customerName;
    QString address;
    QString orderNumber;
    QString shipDate;
    QString deliveryDate;
    QString quantity;
    QString realQuantity;
    QString unitKey;
    QString order;
    QString freightCost;
    bool currencySelected = false;
    QString countryKey;
    QString postCode;
    // The carrier works with a price list, and the manual country/zip box.
    bool priceList = false;
    bool manual = false;
};

// When the control named gets the focus: before the box opens, or once it is closed (with its
// whole text selected).
enum class Focus
{
    Before,
    After,
    AfterSelected
};

struct Failure
{
    int rule = 0;
    QString message;
    QString control;
    Focus focus = Focus::Before;
};

struct Outcome
{
    std::optional<Failure> failure;
    // No rule failed and the truck-capacity rule is to be asked of the cost engine.
    bool truckCapacityDue = false;
};

// Runs the rules in order. A date box that holds no dd/mm/yyyy date raises (as the dates never
// come from typing, that is a fault of the editor).
Outcome check(const Entry& e);

// A decimal number typed with a point: digits with at most one point, and at least one digit.
bool isNumber(const QString& text);
// The number a text begins with, read with a point (0 when it begins with none).
double leadingNumber(const QString& text);
// True when the shipping day lies after the delivery day (both dd/mm/yyyy).
bool shipsAfterDelivery(const QString& shipDate, const QString& deliveryDate);

// The check of a time field left by the user: the text it then holds, and the refusal, if any.
struct TimeEntry
{
    QString text;
    int message = 0; // 0, or OnlyNumeric or WrongFormat
};
constexpr int OnlyNumeric = 5130;
constexpr int WrongFormat = 5140;
inline const QString OnlyNumericText = QStringLiteral("Only numeric field is valid !");
inline const QString WrongFormatText = QStringLiteral("Wrong time format !");
// Entering: a five-character text loses its middle character.
QString enteringTime(const QString& text);
// Leaving: HH:MM becomes HHMM; a text of four digits naming a time of day becomes HH:MM.
TimeEntry leavingTime(const QString& text);

} // namespace ShipmentChecks

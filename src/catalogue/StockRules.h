#pragma once

#include "NumberCheck.h"

#include <QString>
#include <QStringList>
#include <vector>

// The stock row of one sample department as the catalogue's detail shows it, and the rules that
// change it: the tick defaults, the adjustment by an added amount and the statements a save
// writes for it. No widgets: the form copies its boxes in and out.
namespace StockRules {

// Message numbers of the adjustment.
constexpr int QuantityOutOfRange = 985;
constexpr int MinimumNotPositive = 986;
constexpr int BelowMinimum = 987;
constexpr int MaximumNotPositive = 988;
constexpr int AboveMaximum = 989;
constexpr int TotalBelowZero = 994;
constexpr double Largest = 99999999;

struct Row
{
    bool ticked = false;
    QString quantity; // the box's text
    QString minimum;
    QString maximum;
    QString storedQuantity; // the quantity read with the record: the base of the movement
    QString token;          // the stored row's iConcurrency, "0" when there is none
};

// A tick fills the empty boxes with 0, 1 and 100; taking it away empties the boxes that still
// hold exactly those defaults.
void applyTick(Row& row, bool ticked);

struct Adjustment
{
    std::vector<int> messages; // shown in this order
    bool refused = false;      // the answer was no whole number in range: nothing else changed
};

// Adds the answer to the quantity box, checking the minimum and maximum on the way. The row is
// changed only as far as the rules go before they stop.
Adjustment adjust(Row& row, const QString& answer, const NumberCheck::Separators& separators);

// A statement of the stock write; `oneRow` when anything but exactly one touched row means the
// row changed under the user.
struct Statement
{
    QString sql;
    bool oneRow = false;
};

// The department statement and its movement line for the user's own row, or nothing when the
// row was neither stored nor ticked. Values that are no whole numbers raise 13 (SQLInt).
std::vector<Statement> write(const Row& row, qint64 sampleCode, int department, const QString& userCode);

} // namespace StockRules

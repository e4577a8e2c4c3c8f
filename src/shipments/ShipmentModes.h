#pragma once

#include <QString>
#include <QStringList>

// What each edit mode of a shipment editor enables, disables and shows. The editor first enables
// or disables every control (the base), then the controls named below; controls a given editor
// does not have are passed over. In every mode the two date boxes are then locked: their values
// change only through the date buttons and the delivery-day rule.
namespace ShipmentModes {

enum class Base
{
    Unchanged, // a mode the editors do not know: nothing changes
    Enabled,
    Disabled
};

struct Rule
{
    Base base = Base::Unchanged;
    QStringList disabled;
    QStringList enabled;
    // Frames whose contents, through inner frames, are enabled.
    QStringList enabledFrames;
    // Shown or hidden after the base; unchanged when the mode is unknown.
    bool shipDateShown = false;
    bool saveShown = false;
};

// The schedule-and-actuals form of the update mode.
inline const QString ScheduleAndActuals = QStringLiteral("DC_Cust_End");

Rule rule(const QString& mode, const QString& tableName);

// The boxes locked in every mode.
QStringList lockedDateBoxes();

} // namespace ShipmentModes

/*
 * Maps an edit mode, and for updates the form's table name, to a Rule that the caller applies to
 * its controls; nothing here touches a control. Mode texts are compared exactly, so "add" or an
 * empty mode yields the default Rule with Base::Unchanged.
 */
#include "shipments/ShipmentModes.h"

namespace ShipmentModes {

Rule rule(const QString& mode, const QString& tableName)
{
    Rule r;
    const QStringList derived = {QStringLiteral("txt_RealQuantity"), QStringLiteral("txt_ShipFromDC"),
                                 QStringLiteral("txt_totalCost"), QStringLiteral("txt_totalQty")};
    // The table name matters for updates alone: any name but ScheduleAndActuals shares the enabled
    // base with Add, and shipDateShown is then what separates the two.
    if (mode == QLatin1String("Add") ||
        (mode == QLatin1String("Update") && tableName != ScheduleAndActuals)) {
        r.base = Base::Enabled;
        r.disabled = derived;
        r.shipDateShown = mode == QLatin1String("Update");
        r.saveShown = true;
    } else if (mode == QLatin1String("Update")) {
        r.base = Base::Disabled;
        r.enabledFrames = {QStringLiteral("Fr_Schedule"), QStringLiteral("Fr_Actual")};
        r.enabled = {QStringLiteral("txt_RealQuantity"), QStringLiteral("spp_save"),
                     QStringLiteral("ssp_quit")};
        r.disabled = {QStringLiteral("txt_totalCost")};
        r.shipDateShown = true;
        r.saveShown = true;
    } else if (mode == QLatin1String("Delete")) {
        r.base = Base::Disabled;
        r.enabled = {QStringLiteral("spp_save"), QStringLiteral("ssp_quit")};
        r.saveShown = true;
    } else if (mode == QLatin1String("MoreInfo")) {
        r.base = Base::Disabled;
        r.enabled = {QStringLiteral("ssp_quit")};
    }
    return r;
}

QStringList lockedDateBoxes()
{
    return {QStringLiteral("txt_ShipDate"), QStringLiteral("txt_DeliveryDate")};
}

} // namespace ShipmentModes

/*
 * Turns rights, master counts and cell texts into plain values that a shipment list can apply,
 * without touching a widget. Action texts pass through RightsOf into a Rights, which
 * ButtonsByRights and RoleAllowed then read, so both answers rest on the same flags. The colour
 * functions and column lists stand apart from that path, and just the constant lists outlive a
 * call.
 */
#include "shipments/ShipmentListRules.h"

namespace ShipmentListRules {

Rights RightsOf(const QStringList& actions)
{
    Rights r;
    for (const QString& action : actions) {
        // Flags are only ever set, so order and repeats do not matter, and a text outside these
        // six is ignored. An empty list leaves every flag false.
        if (action == QLatin1String("Insert"))
            r.Insert = true;
        else if (action == QLatin1String("Update"))
            r.Update = true;
        else if (action == QLatin1String("Delete"))
            r.Delete = true;
        else if (action == QLatin1String("UpdateI"))
            r.UpdateI = true;
        else if (action == QLatin1String("DeleteI"))
            r.DeleteI = true;
        else if (action == QLatin1String("Memo"))
            r.Memo = true;
    }
    return r;
}

std::vector<ButtonRight> ButtonsByRights(const Rights& rights)
{
    return {
        {QStringLiteral("A"), rights.Insert},
        {QStringLiteral("s"), rights.Insert},
        {QStringLiteral("B"), rights.Update || rights.UpdateI},
        {QStringLiteral("C"), rights.Delete || rights.DeleteI},
        {QStringLiteral("E"), rights.Memo},
    };
}

bool RoleAllowed(const QString& role, const Rights& rights)
{
    return role != QLatin1String("s") || rights.Insert;
}

int MasterColour(int masterCount, const Value& isSampleCarrier)
{
    const bool refuses = isSampleCarrier.isNumeric() && !isSampleCarrier.isNull() &&
                         isSampleCarrier.toDouble() == RefusesSamples;
    if (masterCount % 2 == 1)
        return refuses ? Pink : Grey;
    return refuses ? LightPink : White;
}

const QStringList& EditRowColumns()
{
    // Position is the contract: moving or inserting a name shifts which value lands in which
    // column.
    static const QStringList columns{
        "TRANS_Code",
        "TRUCK_ID",
        "MasterDetail",
        "IsMaster",
        "SubCount",
        "iConcurrency",
        "Load_Planned_Starting_Time",
        "CUSTN1",
        "Delivery_Date",
        "Ship_To_CT_Code",
        "Ship_To_Address",
        "Quantity",
        "Shipment_Number",
        "CARRIER_Code",
        "CARRIER_Name",
        "Remark",
        "Cost_Comment",
        "TT_Code",
        "TT_Desc",
        "Master_TRANS_Code",
    };
    return columns;
}

const QStringList& RemovedExportFields()
{
    static const QStringList fields{
        "TRANS_Code",   "MasterDetail", "IsMaster",     "SubCount", "iConcurrency", "Shipment_Number",
        "CARRIER_Code", "Cost_Comment", "PrefLanguage", "TT_Code",  "TT_Desc",      "Master_TRANS_Code",
    };
    return fields;
}

const QStringList& HiddenExportRanges()
{
    static const QStringList ranges{"L:L", "I:I"};
    return ranges;
}

std::vector<int> BandColours(const QStringList& firstCellTexts)
{
    std::vector<int> colours;
    colours.reserve(size_t(firstCellTexts.size()));
    QString key = QStringLiteral("z");
    int colour = White;
    for (const QString& text : firstCellTexts) {
        // With key "12", "12/1" and "12/2" share a band, and so does "123", since only the first
        // two characters are compared. "13/1" then makes the key "13" and flips the colour.
        if (text.left(key.size()) != key) {
            const qsizetype slash = text.indexOf(QLatin1Char('/'));
            key = slash < 0 ? text : text.left(slash);
            colour = colour == White ? BandColour : White;
        }
        colours.push_back(colour);
    }
    return colours;
}

} // namespace ShipmentListRules

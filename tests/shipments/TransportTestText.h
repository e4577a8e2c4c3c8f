/*
 * Turns a transport check and a cost panel into plain strings, so that a test can compare a whole
 * state with one literal and a mismatch prints readable text. Both functions are inline, which
 * lets several test sources include the header without clashing at link time.
 */
#pragma once

#include "controls/grid/KelGrid.h"
#include "shipments/DCCost.h"
#include "shipments/ShipmentRecord.h"
#include "shipments/TransportCostEngine.h"

#include <QStringList>

// The check flags that are set, by name in declaration order; "-" for none.
inline QString checkFlags(const TransportCheck& c)
{
    QStringList set;
    const std::pair<bool, const char*> flags[] = {{c.IsFullTruck, "FullTruck"},
                                                  {c.IsOverloaded, "Overloaded"},
                                                  {c.IsOrderOverloaded, "OrderOverloaded"},
                                                  {c.IsMixedUOM, "Mixed"},
                                                  {c.IsFullTruckMode, "Mode"},
                                                  {c.IsTrailer, "Trailer"}};
    // With IsFullTruck and IsMixedUOM set, the result is "FullTruck,Mixed".
    for (const auto& [on, name] : flags) {
        if (on)
            set << QString::fromLatin1(name);
    }
    return set.isEmpty() ? QStringLiteral("-") : set.join(QLatin1Char(','));
}

// The cost panel's lines in its order: type|item|amount|currency|mark.
inline QStringList panelLines(DCCost& panel)
{
    KelGrid& grid = *panel.grd_link;
    QStringList lines;
    for (int row = 0; row < grid.Rows(); ++row) {
        // A cell with empty text still gets its place between the bars, so a field is known by its
        // position.
        QStringList cells;
        for (const char* column : {"DCC_type", "DCPLLI_Code", "DC_Cost", "CURR_code", "Action"})
            cells << ShipmentRecord::numberText(grid.Data(row, Value(QString::fromLatin1(column))));
        lines << cells.join(QLatin1Char('|'));
    }
    return lines;
}

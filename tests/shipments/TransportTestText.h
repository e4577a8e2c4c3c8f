#pragma once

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
    for (const auto& [on, name] : flags) {
        if (on)
            set << QString::fromLatin1(name);
    }
    return set.isEmpty() ? QStringLiteral("-") : set.join(QLatin1Char(','));
}

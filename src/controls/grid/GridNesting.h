#pragma once

#include "controls/grid/KelGrid.h"
#include "platform/error/ScopeGuard.h"

// One level of one of the grid's nesting counters, held while the returned guard lives: the end
// runs on every path, a raised error included, and only the outermost end restores the state.
//
//     const auto freeze = redrawFreeze(*this);
//     const auto mute = internalUpdate(*this);

[[nodiscard]] inline auto redrawFreeze(KelGrid& grid)
{
    grid.NestRedraw(false);
    return ScopeGuard([&grid] { grid.NestRedraw(true); });
}

[[nodiscard]] inline auto internalUpdate(KelGrid& grid)
{
    grid.NestInternalUpdate(true);
    return ScopeGuard([&grid] { grid.NestInternalUpdate(false); });
}

[[nodiscard]] inline auto hourglassLevel(KelGrid& grid)
{
    grid.NestHourglass(false);
    return ScopeGuard([&grid] { grid.NestHourglass(true); });
}

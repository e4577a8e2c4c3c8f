#pragma once

#include <QString>

// Version texts compared as numbers, part by part ("1.10.0" is newer than "1.9.5").
class VersionNumber
{
public:
    // Below 0, 0 or above 0 as a is older than, equal to or newer than b. Missing parts count
    // as 0; a part is read from its leading digits (none gives 0).
    static int compare(const QString& a, const QString& b);
    static bool isNewer(const QString& candidate, const QString& current)
    {
        return compare(candidate, current) > 0;
    }
};

#pragma once

#include "platform/error/KelError.h"

#include <exception>

// For a member whose contract says it never raises: a KelError or a standard exception from below
// ends its work where it was raised, and the failure is written to the log under the control's
// area ("kel.grid", "kel.tree", ...) with the member's name, so that nothing fails unseen.
namespace NeverRaises {

void log(const char* area, const char* member, const KelError& error);
void log(const char* area, const char* member, const std::exception& error);

// Runs `body`; true when it ran to its end, false when it raised and the failure was logged.
template <typename Body> bool run(const char* area, const char* member, Body&& body)
{
    try {
        body();
        return true;
    } catch (const KelError& e) {
        log(area, member, e);
    } catch (const std::exception& e) {
        log(area, member, e);
    }
    return false;
}

} // namespace NeverRaises

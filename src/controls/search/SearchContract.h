#pragma once

#include "platform/error/NeverRaises.h"
#include "shared/Globals.h"

// The search box and its pop-up show the hourglass while a member works and the arrow when it
// ends, however it ends. A failure below ends the member where it was raised and reaches neither
// the host nor the user; it is written to the log under "kel.search" with the member's name, so
// that nothing fails unseen.
class SearchContract
{
public:
    // Runs `body` under the hourglass; the arrow comes back however it ends.
    template <typename Body> static void busy(const char* member, Body&& body)
    {
        Globals::MouseOff();
        guarded(member, body);
        Globals::MouseOn();
    }

    // Runs `body`; a failure ends it and is logged with `member`. True when it ran to its end.
    template <typename Body> static bool guarded(const char* member, Body&& body)
    {
        return NeverRaises::run("kel.search", member, body);
    }
};

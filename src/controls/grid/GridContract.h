#pragma once

#include "platform/error/KelError.h"
#include "platform/error/NeverRaises.h"

#include <exception>

// The grid promises its host never to raise: a KelError or a standard exception from below ends a
// member's work where it was raised. A member with a result reports the failure through it, as its
// contract says (an empty value, -1, false); a member without one writes it to the log under
// "kel.grid" with its own name, so that nothing fails unseen.
class GridContract
{
public:
    static constexpr const char* Area = "kel.grid";

    // The result of `body`, or `failed` when it raises.
    template <typename Result, typename Body> static Result orResult(Result failed, Body&& body)
    {
        try {
            return body();
        } catch (const KelError&) {
            return failed;
        } catch (const std::exception&) {
            return failed;
        }
    }

    // Runs `body`; what it raises is logged with `member`.
    template <typename Body> static void orLog(const char* member, Body&& body)
    {
        NeverRaises::run(Area, member, body);
    }

    static void log(const char* member, const KelError& error) { NeverRaises::log(Area, member, error); }
    static void log(const char* member, const std::exception& error)
    {
        NeverRaises::log(Area, member, error);
    }
};

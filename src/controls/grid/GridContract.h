#pragma once

#include "platform/error/KelError.h"

#include <QLoggingCategory>
#include <exception>

Q_DECLARE_LOGGING_CATEGORY(lcKelGrid)

// The grid promises its host never to raise: a KelError or a standard exception from below ends a
// member's work where it was raised. A member with a result reports the failure through it, as its
// contract says (an empty value, -1, false); a member without one writes it to the log under
// "kel.grid" with its own name, so that nothing fails unseen.
class GridContract
{
public:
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
        try {
            body();
        } catch (const KelError& e) {
            log(member, e);
        } catch (const std::exception& e) {
            log(member, e);
        }
    }

    static void log(const char* member, const KelError& error);
    static void log(const char* member, const std::exception& error);
};

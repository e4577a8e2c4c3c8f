/*
 * Compares each sample line with its stock and earlier bookings, gathers warnings in line order,
 * joins them into one text and works out the change to book.
 */
#include "workspace/StockCompletion.h"

#include "shared/Globals.h"

StockCompletion::Result StockCompletion::check(const std::vector<Line>& lines, const Booked& booked)
{
    Result result;
    for (const Line& line : lines) {
        if (line.stock < line.requested)
            result.warnings.push_back({NotOnStock, line.desc});
        if (line.sent != line.requested)
            result.warnings.push_back({NotAllSent, line.desc});
        // Bookings carry the sign that change gives them: with 5 sent and -3 booked, 2 are still
        // needed, and change returns -2. A sample without a booking counts as 0.
        const int needed = line.sent + booked.value(line.code, 0);
        if (needed > line.stock) {
            // Warnings from earlier lines are dropped too, so a result holds either warnings or
            // overStock.
            result.warnings.clear();
            result.overStock = line.desc;
            return result;
        }
        if (line.sent == 0)
            result.warnings.push_back({NothingSent, line.desc});
    }
    return result;
}

QString StockCompletion::warningList(const std::vector<Warning>& warnings,
                                     const std::function<QString(Message)>& text)
{
    QString list;
    for (const Warning& warning : warnings) {
        if (warning.message != NothingSent || !list.isEmpty())
            list += Globals::CrLf;
        list += text(warning.message) + QStringLiteral(" (") + warning.desc + QLatin1Char(')');
    }
    return list;
}

int StockCompletion::change(const Line& line, const Booked& booked)
{
    return -line.sent - booked.value(line.code, 0);
}

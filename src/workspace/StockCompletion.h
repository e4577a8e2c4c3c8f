#pragma once

#include <QHash>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

// The stock checks of an action that a stock department completes, without widgets: each sample
// line against the stock the line grid shows and the movements already booked for the action,
// the warnings that are asked about before the completion, the line that stops it, and the
// change each line then books.
class StockCompletion
{
public:
    // A sample line's quantities, whole numbers as the grid holds them.
    struct Line
    {
        QString code;
        QString desc;
        int requested = 0;
        int sent = 0;
        int stock = 0;
    };
    // What the action booked already, per sample: the first movement row of a code counts.
    using Booked = QHash<QString, int>;

    enum Message
    {
        NotOnStock = 975,
        NotAllSent = 976,
        MoreThanStock = 977,
        NothingSent = 978
    };
    struct Warning
    {
        Message message;
        QString desc;
    };
    struct Result
    {
        // In line order; empty when the completion stops.
        std::vector<Warning> warnings;
        // The description of the first line that needs more than the stock holds: nothing may be
        // written then.
        std::optional<QString> overStock;
    };
    static Result check(const std::vector<Line>& lines, const Booked& booked);

    // The warnings as one text: each line break, the message's text, " (", the sample and ")";
    // a "nothing sent" warning opens with its line break only when warnings stand before it.
    static QString warningList(const std::vector<Warning>& warnings,
                               const std::function<QString(Message)>& text);

    // What a line books: minus what it sends, less what was booked for its sample before, so
    // that only the difference moves.
    static int change(const Line& line, const Booked& booked);
};

#pragma once

#include "platform/value/Value.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

// Fills the statement templates of the controls and screens: SQL text with placeholders, each
// replaced by a value where it stands in the template.
//
// Filling is one pass over the template's own text, so text put in is never searched again: a
// value that holds another placeholder stays that value. How a value is written follows the
// template's literals, found by the database layer's tokenizer:
// - inside a string literal of the template ('$NAME$', N'...%$A$%'): the value's text with every
//   single quote doubled;
// - outside quotes: as the rules say (Bare), which keeps a value from changing what the statement
//   does;
// - inside a comment or a quoted or bracketed name: nothing is filled, the text stays as written.
// A placeholder must end in the piece where it starts; one that runs into a literal stays as written.
//
// Each control or screen gives its placeholder syntax (named placeholders, or a finder of its own)
// and its rules; the errors it raises carry the source it names.
class SqlTemplate
{
public:
    // How a value is written where its placeholder stands outside the template's quotes.
    enum class Bare
    {
        // The value is an SQL literal the caller made (SQLString, SQLNumber, a code, Null): as given.
        AsGiven,
        // The value's literal form (literal() below): text quoted with its quotes doubled.
        Literal,
        // A number only (a number value, or text that reads as one, decimal comma or point),
        // written with a point; anything else refuses the template with 13 (type mismatch).
        Number,
    };

    struct Rules
    {
        Bare bare = Bare::AsGiven;
        // The source of the errors that refuse a template.
        QString errorSource;
    };

    // A placeholder by its whole text ("$SD_CODE$"). The first of the list that fits a place wins;
    // an empty placeholder fits nowhere.
    struct Named
    {
        QString placeholder;
        Value value;
        Qt::CaseSensitivity cs = Qt::CaseInsensitive;
        // Only the first place it stands is filled; later ones stay as written.
        bool firstOnly = false;
    };

    // A placeholder syntax of a control's own: called at each `mark` of the template with the text
    // from the mark on; the length of the placeholder that stands there and its value, or nothing
    // (the mark is then plain text and the pass goes on with the next character).
    struct Found
    {
        qsizetype length = 0;
        Value value;
    };
    using Finder = std::function<std::optional<Found>(QStringView rest)>;

    explicit SqlTemplate(Rules rules) : m_rules(std::move(rules)) {}

    QString fill(const QString& text, const std::vector<Named>& placeholders) const;
    QString fill(const QString& text, QChar mark, const Finder& finder) const;

    // The same one pass over a text that is no statement (a message): quotes and dashes are plain
    // text there, so every place is filled and each value goes in as its text.
    static QString fillText(const QString& text, const std::vector<Named>& placeholders);

    // The value as an SQL literal: text quoted with its quotes doubled, whole and decimal numbers
    // with a point whatever the locale, dates as 'yyyy-mm-dd' (with the time when there is one),
    // flags as 1 or 0, Empty as nothing. Null has no literal form and raises 94, an array 13.
    static QString literal(const Value& value, const QString& errorSource = QString());

private:
    using Match = std::function<std::optional<Found>(QStringView rest)>;
    static Match named(const std::vector<Named>& placeholders, std::vector<bool>& used, QString& firsts);
    QString fillWith(const QString& text, const Match& match) const;
    QString bare(const Value& value, const QString& placeholder, const QString& before) const;
    QString quoted(const Value& value) const;

    Rules m_rules;
};

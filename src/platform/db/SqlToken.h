#pragma once

#include <QString>
#include <vector>

// One lexical piece of a statement in the server's dialect; text is the piece exactly as written.
struct SqlToken
{
    enum class Kind
    {
        Word,         // keyword or bare identifier
        Number,       // 12, 1.5, .5, 1e3
        String,       // 'it''s'
        NString,      // N'it''s'
        QuotedIdent,  // "name"
        BracketIdent, // [name]
        Variable,     // @name
        Symbol,       // operators, parentheses, commas, ";" and "?"
        Space,
        Comment, // -- to the end of the line, or /* ... */
    };

    Kind kind = Kind::Symbol;
    QString text;
    // False for a literal, quoted name or block comment that the text ends inside.
    bool terminated = true;

    bool isSpace() const { return kind == Kind::Space || kind == Kind::Comment; }
    bool isWord(const char* word) const
    {
        return kind == Kind::Word && text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }
    bool isSymbol(const char* symbol) const { return kind == Kind::Symbol && text == QLatin1String(symbol); }
    // The content of a string literal with the doubled quotes made single again.
    QString stringValue() const;
};

using SqlTokens = std::vector<SqlToken>;

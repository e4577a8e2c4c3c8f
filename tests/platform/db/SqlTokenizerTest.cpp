/*
 * Checks that splitting SQL text into tokens loses nothing and that literals, quoted names and
 * comments hide the semicolons inside them. One table drives three checks on the same input: the
 * significant tokens, the round trip back to the text, and whether something was left open. Two
 * further tests build on the token list, undoing the quoting of strings and cutting a script into
 * statements.
 */
#include "platform/db/SqlTokenizer.h"

#include <gmock/gmock.h>

namespace {

using Kind = SqlToken::Kind;

struct TokenCase
{
    const char* text;
    std::vector<std::pair<Kind, const char*>> tokens; // significant tokens only
    // False for input that ends inside a literal, a quoted name or a block comment. A line comment
    // needs no end mark, so "a -- to the end" stays complete.
    bool complete = true;
};

std::vector<std::pair<Kind, QString>> significantTokens(const QString& text)
{
    std::vector<std::pair<Kind, QString>> result;
    for (const SqlToken& t : SqlTokenizer::tokenize(text)) {
        if (!t.isSpace())
            result.emplace_back(t.kind, t.text);
    }
    return result;
}

TEST(SqlTokenizer, SplitsTheDialectIntoItsPieces)
{
    // In 7e no digit follows the e, so 7 is the number and e a word. In xN'a' the N already
    // belongs to the word xN and cannot prefix the string.
    const TokenCase cases[] = {
        {"SELECT a,b FROM t",
         {{Kind::Word, "SELECT"},
          {Kind::Word, "a"},
          {Kind::Symbol, ","},
          {Kind::Word, "b"},
          {Kind::Word, "FROM"},
          {Kind::Word, "t"}}},
        {"'it''s; odd'", {{Kind::String, "'it''s; odd'"}}},
        {"N'x'n'y'", {{Kind::NString, "N'x'"}, {Kind::NString, "n'y'"}}},
        {"xN'a'", {{Kind::Word, "xN"}, {Kind::String, "'a'"}}},
        {"[a;b] \"c--d\"", {{Kind::BracketIdent, "[a;b]"}, {Kind::QuotedIdent, "\"c--d\""}}},
        {"@id @@rowcount @", {{Kind::Variable, "@id"}, {Kind::Variable, "@@rowcount"}, {Kind::Symbol, "@"}}},
        {"12 1.5 .5 1e3 2E-4 7e",
         {{Kind::Number, "12"},
          {Kind::Number, "1.5"},
          {Kind::Number, ".5"},
          {Kind::Number, "1e3"},
          {Kind::Number, "2E-4"},
          {Kind::Number, "7"},
          {Kind::Word, "e"}}},
        {"a<>b<=c>=d!=e||f",
         {{Kind::Word, "a"},
          {Kind::Symbol, "<>"},
          {Kind::Word, "b"},
          {Kind::Symbol, "<="},
          {Kind::Word, "c"},
          {Kind::Symbol, ">="},
          {Kind::Word, "d"},
          {Kind::Symbol, "!="},
          {Kind::Word, "e"},
          {Kind::Symbol, "||"},
          {Kind::Word, "f"}}},
        {"2--1\n3", {{Kind::Number, "2"}, {Kind::Number, "3"}}},
        {"a/* ; */b", {{Kind::Word, "a"}, {Kind::Word, "b"}}},
        {"#tmp $x", {{Kind::Word, "#tmp"}, {Kind::Symbol, "$"}, {Kind::Word, "x"}}},
        {"Grüße", {{Kind::Word, "Grüße"}}},
        // Left open: the token runs to the end, and the text cannot make a statement.
        {"SELECT 'abc''", {{Kind::Word, "SELECT"}, {Kind::String, "'abc''"}}, false},
        {"N'", {{Kind::NString, "N'"}}, false},
        {"[open", {{Kind::BracketIdent, "[open"}}, false},
        {"\"open", {{Kind::QuotedIdent, "\"open"}}, false},
        {"a /* open", {{Kind::Word, "a"}}, false},
        {"a -- to the end", {{Kind::Word, "a"}}, true},
    };
    for (const TokenCase& c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromUtf8(c.text);
        std::vector<std::pair<Kind, QString>> expected;
        for (const auto& [kind, piece] : c.tokens)
            expected.emplace_back(kind, QString::fromUtf8(piece));
        EXPECT_EQ(significantTokens(text), expected);
        const SqlTokens tokens = SqlTokenizer::tokenize(text);
        EXPECT_EQ(SqlTokenizer::join(tokens), text);
        EXPECT_EQ(!SqlTokenizer::incomplete(tokens).has_value(), c.complete);
    }
}

TEST(SqlTokenizer, StringValuesUndoTheDoubledQuotes)
{
    // Four quotes are an opening one, a doubled one and a closing one, so the value is a single
    // quote.
    const std::pair<const char*, const char*> cases[] = {
        {"'it''s'", "it's"}, {"N'Grüße'", "Grüße"}, {"''", ""}, {"''''", "'"}, {"'abc''", "abc'"}, {"N'", ""},
    };
    for (const auto& [literal, value] : cases) {
        SCOPED_TRACE(literal);
        const SqlTokens tokens = SqlTokenizer::tokenize(QString::fromUtf8(literal));
        // Stops the test on failure, because the next line indexes the first token.
        ASSERT_EQ(tokens.size(), 1u);
        EXPECT_EQ(tokens[0].stringValue(), QString::fromUtf8(value));
    }
}

TEST(SqlTokenizer, StatementsSplitAtSemicolonsOutsideLiterals)
{
    std::vector<QString> texts;
    // The piece between the first two splitting semicolons holds just the line comment and is
    // dropped, as are the empty ones at the end. The block comment stays with the UPDATE that
    // follows it.
    for (const SqlTokens& tokens : SqlTokenizer::statements(
             QStringLiteral("INSERT INTO t VALUES ('a;b'); -- one; \n ; /* ; */ UPDATE [x;y] SET a = 1;;")))
        texts.push_back(SqlTokenizer::join(tokens).trimmed());
    EXPECT_EQ(texts, (std::vector<QString>{QStringLiteral("INSERT INTO t VALUES ('a;b')"),
                                           QStringLiteral("/* ; */ UPDATE [x;y] SET a = 1")}));
}

} // namespace

/*
 * Checks the pure text work of PostgresDialect: server names are split into host and port,
 * statements are rewritten into the server's own syntax, and error states are mapped to NativeCode
 * values. The tests call static functions and open no connection. Most of them walk a table of
 * inputs and expected results, with SCOPED_TRACE naming the row that failed. A refusal comes back
 * as an empty optional, with the reason in the QString passed by pointer.
 */
#include "platform/db/PostgresDialect.h"
#include "platform/db/NativeCode.h"

#include <gmock/gmock.h>

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// The text after the prefix is the host, and an optional comma starts the port. A colon cannot
// separate the two because IPv6 addresses contain colons: in "pg:::1,5432" the prefix takes the
// first colon and the host is "::1". Without a comma the port is 5432.
TEST(PostgresDialect, AServerNameIsAHostAndAPortOnly)
{
    const std::tuple<const char*, const char*, int> good[] = {
        {"pg:localhost", "localhost", 5432},
        {"PG:127.0.0.1,5433", "127.0.0.1", 5433},
        {"pg:db-1.example.com,6543", "db-1.example.com", 6543},
        {"pg:::1,5432", "::1", 5432},
        {"pg:fe80::1", "fe80::1", 5432},
    };
    for (const auto& [name, host, port] : good) {
        SCOPED_TRACE(name);
        QString error;
        const std::optional<PostgresDialect::Address> address =
            PostgresDialect::parseServerName(QString::fromUtf8(name), &error);
        // An ASSERT ends the test here, because the next lines dereference the optional.
        ASSERT_TRUE(address) << error.toStdString();
        EXPECT_EQ(address->host, QString::fromUtf8(host));
        EXPECT_EQ(address->port, port);
    }
    // Anything that could carry more than a host and a port to the server library is refused.
    const char* const bad[] = {
        "pg:",      "pg:host,",          "pg:host,0",      "pg:host,65536",         "pg:host,12ab",
        "pg:a b",   "pg:host;sslmode=x", "pg:host,5432,1", "pg:/tmp/socket",        "pg:host password=x",
        "pg:-host", "pg:host..com",      "pg:host,+5432",  "pg:host=evil dbname=x", "demo",
    };
    // The port rows sit at the edges of the range: 0 and 65536 each lie one step outside 1 to
    // 65535. "+5432" is refused as well, so a conversion that accepts a sign is not enough to
    // validate a port. The last row has no prefix at all.
    for (const char* name : bad) {
        SCOPED_TRACE(name);
        QString error;
        EXPECT_FALSE(PostgresDialect::parseServerName(QString::fromUtf8(name), &error));
        EXPECT_THAT(error.toStdString(), HasSubstr("not valid"));
    }
    // The prefix is matched without regard to case, and "x" needs no port to count as a server
    // name. A plain path is not one.
    EXPECT_TRUE(PostgresDialect::isServerName(QStringLiteral("Pg:x")));
    EXPECT_FALSE(PostgresDialect::isServerName(QStringLiteral("/var/lib/data")));
}

// Named parameters become numbered ones. A number is given at a name's first use and reused
// afterwards, so the order of the declared list does not matter.
TEST(PostgresDialect, StatementsBindTheirNamesInTheOrderTheyUseThem)
{
    struct Case
    {
        const char* sql;
        QStringList parameters;
        const char* text;
        // Indexes into parameters, one for each number: entry 0 belongs to $1, entry 1 to $2. In
        // the first row {1, 0} means that $1 takes @b and $2 takes @id, which the statement spells
        // @ID. @unused gets no entry, so a caller binds just what the text mentions.
        std::vector<int> used;
    };
    // Brackets and double quotes go when the name can stand without them; "odd name" holds a space
    // and stays quoted. Dropping the quotes matters because the server folds unquoted names to
    // lower case. Text inside string literals is copied as it is, even if it looks like a
    // parameter or a bracketed name. In the last row the added space is needed because x$1 would
    // read as a single identifier.
    const Case cases[] = {
        {"UPDATE t SET a = @b WHERE id = @ID AND c = @b",
         {"@id", "@b", "@unused"},
         "UPDATE t SET a = $1 WHERE id = $2 AND c = $1",
         {1, 0}},
        {"SELECT [name], \"Total\", [odd name] FROM [T_Item]",
         {},
         "SELECT name, Total, \"odd name\" FROM T_Item",
         {}},
        {"SELECT '@a', '[b]', '?'", {"@a"}, "SELECT '@a', '[b]', '?'", {}},
        {"UPDATE t SET a = 1", {"@a", "@b"}, "UPDATE t SET a = 1", {}},
        // What takes a token's place never runs into its neighbours.
        {"SELECT x@a, @a.5 FROM [a b][c d]", {"@a"}, "SELECT x $1, $1 .5 FROM \"a b\" \"c d\"", {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        QString error;
        std::vector<int> used;
        const std::optional<QString> text =
            PostgresDialect::statementText(QString::fromUtf8(c.sql), c.parameters, false, &error, &used);
        ASSERT_TRUE(text) << error.toStdString();
        EXPECT_EQ(*text, QString::fromUtf8(c.text));
        EXPECT_EQ(used, c.used);
    }
    // With the values known: a Null is written NULL, and a test for Null where a condition begins
    // is answered, so the server takes the parameter's type from where it is compared.
    const struct
    {
        const char* sql;
        // One flag for each entry of the parameter list, here @a and then @b, and not for each
        // number in the text.
        std::vector<bool> nulls;
        const char* text;
    } known[] = {
        {"WHERE (@a IS NULL OR c = @a) AND d = @b", {true, false}, "WHERE (TRUE OR c = NULL) AND d = $1"},
        {"WHERE (@a IS NULL OR c = @a) AND d = @b", {false, false}, "WHERE (FALSE OR c = $1) AND d = $2"},
        {"WHERE @a IS NOT NULL AND @b IS  NOT NULL", {false, true}, "WHERE TRUE AND FALSE"},
        {"SELECT CASE WHEN @a IS NULL THEN 1 END, @a = 2 IS NULL",
         {false, false},
         "SELECT CASE WHEN FALSE THEN 1 END, $1 = 2 IS NULL"},
        {"INSERT INTO t VALUES (@a, @b)", {true, false}, "INSERT INTO t VALUES (NULL, $1)"},
    };
    // A null parameter uses up no number: with @a null, @b becomes $1, and with both set it
    // becomes $2. In the CASE row only the first test is answered, since the second IS NULL
    // applies to the comparison @a = 2 and not to the parameter itself.
    for (const auto& c : known) {
        SCOPED_TRACE(c.sql);
        QString error;
        std::vector<int> used;
        // Comparing the optional with a QString fails when it is empty, so no ASSERT is needed
        // before it.
        EXPECT_EQ(PostgresDialect::statementText(QString::fromUtf8(c.sql),
                                                 {QStringLiteral("@a"), QStringLiteral("@b")}, false, &error,
                                                 &used, &c.nulls),
                  QString::fromUtf8(c.text));
    }
    QString error;
    // With the third argument true, a ? is a placeholder and becomes $1. No parameter list is
    // needed for it.
    EXPECT_EQ(PostgresDialect::statementText(QStringLiteral("INSERT INTO f VALUES (?)"), {}, true, &error),
              QStringLiteral("INSERT INTO f VALUES ($1)"));
    // A name absent from the list refuses the whole statement, and the message repeats the name.
    EXPECT_FALSE(PostgresDialect::statementText(QStringLiteral("SELECT @missing"), {QStringLiteral("@a")},
                                                false, &error));
    EXPECT_THAT(error.toStdString(), HasSubstr("@missing"));
}

// The server reads a backslash in a LIKE pattern as an escape: every pattern that names no escape
// character of its own gets ESCAPE '' after its last token, whatever the pattern is made of.
TEST(PostgresDialect, LikePatternsTakeNoEscapeCharacter)
{
    // The clause has to land where the pattern ends: before AND, ORDER BY, THEN, a comma, a
    // closing parenthesis or a comment. Parentheses and CASE ... END inside a pattern are passed
    // over whole, so the inner THEN does not end it. A LIKE with no pattern or an unclosed one is
    // left unchanged, as is the word inside a string literal.
    const std::pair<const char*, const char*> cases[] = {
        {"WHERE a LIKE 'x%'", "WHERE a LIKE 'x%' ESCAPE ''"},
        {"WHERE a NOT LIKE @p AND b = 1", "WHERE a NOT LIKE $1 ESCAPE '' AND b = 1"},
        {"WHERE a LIKE '%' || @p || '%' ORDER BY a", "WHERE a LIKE '%' || $1 || '%' ESCAPE '' ORDER BY a"},
        {"WHERE UPPER(a) LIKE UPPER(@p) || '%'", "WHERE UPPER(a) LIKE UPPER($1) || '%' ESCAPE ''"},
        {"WHERE (a LIKE t.p) OR b LIKE [x].[y]", "WHERE (a LIKE t.p ESCAPE '') OR b LIKE x.y ESCAPE ''"},
        {"SELECT CASE WHEN a LIKE 'x' THEN 1 END", "SELECT CASE WHEN a LIKE 'x' ESCAPE '' THEN 1 END"},
        {"WHERE a LIKE CASE WHEN b = 1 THEN 'x' ELSE 'y' END, 2",
         "WHERE a LIKE CASE WHEN b = 1 THEN 'x' ELSE 'y' END ESCAPE '', 2"},
        {"WHERE a LIKE (SELECT p FROM t) -- note", "WHERE a LIKE (SELECT p FROM t) ESCAPE '' -- note"},
        {"WHERE a LIKE 'x!%' ESCAPE '!'", "WHERE a LIKE 'x!%' ESCAPE '!'"},
        {"WHERE a LIKE b'x'", "WHERE a LIKE b ESCAPE '' 'x'"},
        {"WHERE a LIKE", "WHERE a LIKE"},
        {"WHERE a LIKE (", "WHERE a LIKE ("},
        {"SELECT 'a LIKE b'", "SELECT 'a LIKE b'"},
    };
    for (const auto& [sql, text] : cases) {
        SCOPED_TRACE(sql);
        QString error;
        EXPECT_EQ(
            PostgresDialect::statementText(QString::fromUtf8(sql), {QStringLiteral("@p")}, false, &error),
            QString::fromUtf8(text))
            << error.toStdString();
    }
}

// A refused server name names the part it refused and shows nothing after the host and port:
// what follows them may hold a password.
TEST(PostgresDialect, ARefusedServerNameShowsNoMoreThanItsHostAndPort)
{
    // The quoted part grows only as far as the name was accepted. With port 99999 the message
    // stops at "pg:host", while a valid port followed by more text is shown along with the host. A
    // name without the prefix is not repeated at all.
    const std::pair<const char*, const char*> cases[] = {
        {"pg:127.0.0.1,5432 password=s3cret",
         "\"pg:127.0.0.1,5432\" is not valid: other text follows the port"},
        {"pg:db.example.com password=s3cret",
         "\"pg:db.example.com\" is not valid: other text follows the host"},
        {"pg:host;password=s3cret", "\"pg:host\" is not valid: other text follows the host"},
        {"pg:host,99999 password=s3cret",
         "\"pg:host\" is not valid: the port is not a number from 1 to 65535"},
        {"pg:host, password=s3cret", "\"pg:host\" is not valid: no port number follows the comma"},
        {"pg: host=x password=s3cret", "\"pg:\" is not valid: no host name or address follows pg:"},
        {"pg:-s3cret", "\"pg:\" is not valid: the host \"-s3cret\" is no host name or address"},
        {"s3cret", "The server name is not valid: it does not begin with pg:"},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        QString error;
        EXPECT_FALSE(PostgresDialect::parseServerName(QString::fromUtf8(name), &error));
        EXPECT_THAT(error.toStdString(), HasSubstr(text));
        // In the "pg:-s3cret" row that text is the refused host itself, which the message does
        // show, so the check for its absence is skipped there.
        if (!QByteArray(name).contains("-s3cret")) {
            EXPECT_THAT(error.toStdString(), Not(HasSubstr("s3cret")));
        }
    }
}

TEST(PostgresDialect, SqlStatesBecomeTheNativeCodes)
{
    // Several states may share one code, as the four constraint states do, so a caller cannot tell
    // them apart by the code alone. A state is text and not a number, since it can hold letters,
    // as in 40P01. The last two rows show the fallback, OtherFailure.
    const std::pair<const char*, int> cases[] = {
        {"23505", NativeCode::ConstraintConflict}, {"23503", NativeCode::ConstraintConflict},
        {"23514", NativeCode::ConstraintConflict}, {"23502", NativeCode::ConstraintConflict},
        {"08006", NativeCode::ConnectionLost},     {"57P01", NativeCode::ConnectionLost},
        {"42P01", NativeCode::UnknownTable},       {"42703", NativeCode::UnknownColumn},
        {"42601", NativeCode::SyntaxError},        {"42883", NativeCode::UnknownFunction},
        {"40P01", NativeCode::Deadlock},           {"55P03", NativeCode::LockTimeout},
        {"28P01", NativeCode::LoginFailed},        {"3D000", NativeCode::DatabaseMissing},
        {"22012", NativeCode::OtherFailure},       {"P0001", NativeCode::OtherFailure},
    };
    for (const auto& [state, code] : cases) {
        SCOPED_TRACE(state);
        EXPECT_EQ(PostgresDialect::nativeCode(QString::fromLatin1(state)), code);
    }
}

} // namespace

/*
 * Checks how procedure calls and procedure sources are read from SQL text. For calls, SqlTokenizer
 * splits the text and ProcedureCallParser turns the tokens into typed values, accepting literals
 * and nothing that would need evaluation. For sources, ProcedureDefinition::parse takes the whole
 * text and yields the name, the parameters with their defaults, and the rewritten statements. Both
 * report a refusal as an empty optional with a reason, and the tests execute no SQL.
 */
#include "platform/db/ProcedureCallParser.h"
#include "platform/db/ProcedureDefinition.h"
#include "platform/db/SqlTokenizer.h"

#include <gmock/gmock.h>

namespace {

using ::testing::HasSubstr;

// Runs the tokenizer and the parser in one step. An empty optional means refusal, whereas an empty
// list is the valid result for a call without arguments.
std::optional<ValueList> arguments(const char* text, QString* error = nullptr)
{
    return ProcedureCallParser::parseArguments(SqlTokenizer::tokenize(QString::fromUtf8(text)), error);
}

TEST(ProcedureCallParser, ArgumentsAreLiteralsOnly)
{
    // The spelling decides the type: digits alone give a qint64, while a point or an exponent
    // gives a double, so 1e3 is 1000.0. A sign belongs to the number after it, but ' -7' in quotes
    // stays text with its space. A doubled quote stands for one quote, and comments count as
    // nothing.
    const std::pair<const char*, ValueList> cases[] = {
        {"", {}},
        {"1, 'E', 'text'", {Value(qint64(1)), Value("E"), Value("text")}},
        {"'it''s', N'Grüße'", {Value("it's"), Value("Grüße")}},
        {"-5,  +12, 1.25, -.5, 1e3",
         {Value(qint64(-5)), Value(qint64(12)), Value(1.25), Value(-0.5), Value(1000.0)}},
        {"Null , NULL, null", {Value::null(), Value::null(), Value::null()}},
        {"'', 'a,b', ' -7'", {Value(""), Value("a,b"), Value(" -7")}},
        {"/* a note */ 1 -- and one more\n", {Value(qint64(1))}},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        QString error;
        const std::optional<ValueList> values = arguments(text, &error);
        ASSERT_TRUE(values) << error.toStdString();
        // The sizes must agree before the loop indexes both lists.
        ASSERT_EQ(values->size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            // The type is compared separately, so the test does not depend on how Value compares
            // numbers of different types.
            EXPECT_EQ((*values)[i].type(), expected[i].type()) << i;
            EXPECT_EQ((*values)[i], expected[i]) << i;
        }
    }
}

TEST(ProcedureCallParser, AnythingButALiteralIsRefused)
{
    // The second column is a part of the message, usually the token that was refused. In 'abc''
    // the last two quotes are an escaped quote, so the string never closes. A sign is accepted
    // only before a number.
    const std::pair<const char*, const char*> cases[] = {
        {"(SELECT name FROM t)", "("},
        {"name", "name"},
        {"@var", "@var"},
        {"1 2", "2"},
        {"1,", "missing"},
        {",1", ","},
        {"1 + 2", "+"},
        {"- 'a'", "-"},
        {"'unclosed", "nclosed quotation mark"},
        {"'abc''", "nclosed quotation mark"},
        {"N'abc''", "nclosed quotation mark"},
        {"1 /* open", "comment"},
    };
    for (const auto& [text, reason] : cases) {
        SCOPED_TRACE(text);
        QString error;
        EXPECT_FALSE(arguments(text, &error));
        EXPECT_THAT(error.toStdString(), HasSubstr(reason));
    }
}

TEST(ProcedureCallParser, ADefaultIsOneLiteral)
{
    EXPECT_EQ(ProcedureCallParser::parseLiteral(SqlTokenizer::tokenize(QStringLiteral(" -1 "))),
              Value(qint64(-1)));
    // The NULL literal gives a present value that is null, which differs from the empty optional
    // of a refusal.
    EXPECT_TRUE(ProcedureCallParser::parseLiteral(SqlTokenizer::tokenize(QStringLiteral("NULL")))->isNull());
    EXPECT_FALSE(ProcedureCallParser::parseLiteral(SqlTokenizer::tokenize(QStringLiteral("'a' 'b'"))));
    // Empty text is refused here, although it is a valid argument list.
    EXPECT_FALSE(ProcedureCallParser::parseLiteral(SqlTokenizer::tokenize(QString())));
}

TEST(ProcedureDefinition, HeaderAndBodyAreRead)
{
    QString error;
    const std::optional<ProcedureDefinition> p = ProcedureDefinition::parse(
        QStringLiteral(
            "-- Changes an item.\n"
            "CREATE PROC T_Item_upd @id int, @name varchar(50), @qty = 0, @note nvarchar(max) = N'none' AS\n"
            "UPDATE T_Item SET qty = @qty WHERE id = @id;\n"
            "SELECT TOP 1 name FROM dbo.T_Item WHERE id = @id;"),
        &error);
    ASSERT_TRUE(p) << error.toStdString();
    EXPECT_EQ(p->name, QStringLiteral("T_Item_upd"));
    ASSERT_EQ(p->parameters.size(), 4u);
    EXPECT_EQ(p->parameters[1].name, QStringLiteral("@name"));
    EXPECT_FALSE(p->parameters[1].defaultValue);
    EXPECT_EQ(p->parameters[2].defaultValue, Value(qint64(0)));
    EXPECT_EQ(p->parameters[3].defaultValue, Value("none"));
    // @id and @name have no default, so a call must supply two values.
    EXPECT_EQ(p->requiredCount(), 2);
    // The lookup ignores case and works with or without the leading @; an unknown name gives -1.
    EXPECT_EQ(p->parameterIndex(QStringLiteral("QTY")), 2);
    EXPECT_EQ(p->parameterIndex(QStringLiteral("@Note")), 3);
    EXPECT_EQ(p->parameterIndex(QStringLiteral("other")), -1);
    // The body is split at the semicolons, which are dropped, while the line break before each
    // statement stays. TOP 1 moves to the end as LIMIT 1, the dbo. prefix goes, and the @ names
    // remain in the text.
    EXPECT_EQ(p->statements,
              (QStringList{QStringLiteral("\nUPDATE T_Item SET qty = @qty WHERE id = @id"),
                           QStringLiteral("\nSELECT name FROM T_Item WHERE id = @id LIMIT 1")}));
}

TEST(ProcedureDefinition, BrokenSourcesAreRefusedWithTheReason)
{
    // Parameters without a default must come before those with one, which is why @b after @a = 1
    // is refused. Names that differ only in case, such as @a and @A, count as the same. A body
    // needs at least one statement and may neither begin a transaction nor call another procedure.
    const std::pair<const char*, const char*> cases[] = {
        {"SELECT 1", "CREATE PROCEDURE"},
        {"CREATE TABLE t (a INT)", "CREATE PROCEDURE"},
        {"CREATE PROCEDURE AS SELECT 1", "no name"},
        {"CREATE PROCEDURE p @a int SELECT 1 FROM t", "near '1'"},
        {"CREATE PROCEDURE p @a", "AS is missing"},
        {"CREATE PROCEDURE p a AS SELECT 1", "@"},
        {"CREATE PROCEDURE p @a = 1, @b AS SELECT 1", "@b"},
        {"CREATE PROCEDURE p @a, @A AS SELECT 1", "twice"},
        {"CREATE PROCEDURE p @a = x AS SELECT 1", "default of @a"},
        {"CREATE PROCEDURE p AS", "no statement"},
        {"CREATE PROCEDURE p AS BEGIN TRAN; SELECT 1", "transactions"},
        {"CREATE PROCEDURE p AS EXEC q", "calls procedures"},
        {"CREATE PROCEDURE p AS SELECT 'open", "Unclosed quotation mark"},
    };
    for (const auto& [source, reason] : cases) {
        SCOPED_TRACE(source);
        QString error;
        EXPECT_FALSE(ProcedureDefinition::parse(QString::fromUtf8(source), &error));
        EXPECT_THAT(error.toStdString(), HasSubstr(reason));
    }
}

} // namespace

/*
 * Feeds T-SQL text to the rewriter and compares what comes back; no database is opened. One test
 * looks at the rewritten text alone, through the tokenizer and rewriteTokens. The other two pass
 * whole requests to DialectRewriter::rewrite, which gives a list of typed statements and an error
 * text. A request that is accepted leaves the error empty, and a refused one gives an empty list
 * and a reason.
 */
#include "platform/db/DialectRewriter.h"
#include "platform/db/SqlTokenizer.h"

#include <gmock/gmock.h>

namespace {

using ::testing::HasSubstr;

// Joins tokenizing and rewriting without splitting into statements, so a case shows the token
// changes alone. The result is not trimmed, which makes spacing part of what is compared.
QString rewritten(const char* text)
{
    return DialectRewriter::rewriteTokens(SqlTokenizer::tokenize(QString::fromUtf8(text)));
}

TEST(DialectRewriter, StatementsBecomeTheEnginesOwn)
{
    // The count of TOP moves to the end of its own SELECT: after ORDER BY, before a closing
    // parenthesis, and before a trailing comment, which would otherwise swallow it. In a UNION a
    // LIMIT at the end would cut the whole union, so the limited part becomes a derived table. TOP
    // with a variable stays as it is, and so do dbo inside a string and ISNULL without a
    // parenthesis.
    const std::pair<const char*, const char*> cases[] = {
        {"SELECT TOP 2 id FROM t ORDER BY id", "SELECT id FROM t ORDER BY id LIMIT 2"},
        {"select top (1) name from t", "select name from t LIMIT 1"},
        {"SELECT DISTINCT TOP 1 a FROM t", "SELECT DISTINCT a FROM t LIMIT 1"},
        {"SELECT TOP 1 a FROM t -- first", "SELECT a FROM t LIMIT 1 -- first"},
        {"SELECT a FROM t WHERE id IN (SELECT TOP 1 id FROM u)",
         "SELECT a FROM t WHERE id IN (SELECT id FROM u LIMIT 1)"},
        {"SELECT TOP 1 a FROM t UNION SELECT b FROM u",
         "SELECT * FROM (SELECT a FROM t  LIMIT 1) AS kel_top UNION SELECT b FROM u"},
        {"SELECT TOP @n a FROM t", "SELECT TOP @n a FROM t"},
        {"SELECT name FROM t WHERE name = N'BOLT'", "SELECT name FROM t WHERE name = 'BOLT'"},
        {"SELECT ISNULL(a, 0), ISNULL FROM t", "SELECT COALESCE(a, 0), ISNULL FROM t"},
        {"SELECT a FROM dbo.t", "SELECT a FROM t"},
        {"SELECT 'dbo.t', [dbo].t", "SELECT 'dbo.t', [dbo].t"},
        // What is left of a dropped or changed token never runs into its neighbours.
        {"SELECT 2-dbo.-1", "SELECT 2- -1"},
        {"SELECT N'a'N'b'", "SELECT 'a' 'b'"},
        {"SELECT TOP (1)name FROM t", "SELECT name FROM t LIMIT 1"},
        {"SELECT TOP 5x FROM t", "SELECT x FROM t LIMIT 5"},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(rewritten(text), QString::fromUtf8(expected));
    }
}

TEST(DialectRewriter, RequestsSplitIntoStatementsCallsAndTransactionSteps)
{
    using Kind = SqlStatement::Kind;
    // The semicolons inside 'a;b' and after the dashes must not split anything; the one after the
    // line break does, because the break ends the comment. The empty piece between the last two
    // semicolons gives no statement, which leaves seven.
    const QString request =
        QStringLiteral("BEGIN TRAN save; EXEC dbo.Q_log_ins 1, 'a;b'; Q_log_ins 2; [Screen_Csts] 'QEL';\n"
                       "SELECT 1 -- ; not here\n; COMMIT TRANSACTION save; ROLLBACK; ;");
    QString error;
    const SqlStatements statements = DialectRewriter::rewrite(request, &error);
    EXPECT_TRUE(error.isEmpty());
    // A leading name that is no SQL keyword counts as a call, with or without EXEC, and its name
    // comes without dbo or brackets. Transaction names are not reported as procedures.
    const std::vector<std::pair<Kind, QString>> expected = {
        {Kind::Begin, QString()},
        {Kind::Call, QStringLiteral("Q_log_ins")},
        {Kind::Call, QStringLiteral("Q_log_ins")},
        {Kind::Call, QStringLiteral("Screen_Csts")},
        {Kind::Sql, QString()},
        {Kind::Commit, QString()},
        {Kind::Rollback, QString()},
    };
    // Must stop the test on a mismatch, since the loop below indexes both lists by the same
    // number.
    ASSERT_EQ(statements.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(statements[i].kind, expected[i].first);
        EXPECT_EQ(statements[i].procedure, expected[i].second);
    }
    EXPECT_EQ(SqlTokenizer::join(statements[1].arguments).trimmed(), QStringLiteral("1, 'a;b'"));
    EXPECT_EQ(statements[4].text.trimmed(), QStringLiteral("SELECT 1 -- ; not here"));
}

TEST(DialectRewriter, RequestsThatCannotRunWholeAreRefused)
{
    // One bad part refuses the whole request: in the first case the valid DELETE is not handed
    // back either, so it cannot run alone. In 'abc'' the doubled quote stands for a quote
    // character, which leaves the string open. A reader that stopped at the NUL would see a DELETE
    // without its WHERE and empty the table.
    const std::pair<QString, const char*> cases[] = {
        {QStringLiteral("DELETE FROM t; SELECT 'open"), "Unclosed quotation mark"},
        {QStringLiteral("EXEC Q_log_ins 1,'E','abc''"), "Procedure Q_log_ins"},
        {QStringLiteral("SELECT [open"), "Unclosed quoted name"},
        {QStringLiteral("SELECT 1 /* open"), "comment"},
        {QStringLiteral("BEGIN TRAN a INSERT INTO t VALUES (1)"), "INSERT"},
        {QStringLiteral("COMMIT TRANSACTION a b"), "'b'"},
        {QStringLiteral("ROLLBACK WORK now"), "now"},
        {QStringLiteral("BEGIN DISTRIBUTED x"), "x"},
        {QStringLiteral("DELETE FROM t") + QChar(0) + QStringLiteral(" WHERE id = 1"), "NUL"},
    };
    for (const auto& [request, reason] : cases) {
        SCOPED_TRACE(request.toStdString());
        QString error;
        EXPECT_TRUE(DialectRewriter::rewrite(request, &error).empty());
        EXPECT_THAT(error.toStdString(), HasSubstr(reason));
    }
    // The transaction name is optional and may be a variable or a bracketed name; each form must
    // give exactly one statement.
    for (const char* fine : {"BEGIN TRANSACTION", "BEGIN TRAN @name", "COMMIT", "COMMIT WORK",
                             "ROLLBACK TRAN [x]", "BEGIN DISTRIBUTED TRANSACTION t"}) {
        SCOPED_TRACE(fine);
        QString error;
        EXPECT_EQ(DialectRewriter::rewrite(QString::fromUtf8(fine), &error).size(), 1u);
        EXPECT_TRUE(error.isEmpty());
    }
}

} // namespace

/*
 * Sends SQL written in the SQL Server dialect through KelDb and checks what comes back: rows, row
 * counts, error codes, transaction effects, id counters and files copied in and out of blobs. Most
 * tests walk a table of cases over one TestDatabase, so an earlier case can change the rows a
 * later one sees, and the order of cases matters. Results are compared as text: query() opens a
 * cursor, cursorText() flattens it, one string a row. Where text would hide a difference, such as
 * number types or milliseconds, the test reads the cursor itself.
 */
#include "EngineTest.h"

#include <gmock/gmock.h>

namespace {

// Adds nothing to EngineTest; it gives these tests a suite name of their own for TEST_P and the
// instantiation at the end. State lives in the TestDatabase that a test body creates, not in the
// fixture.
class KelDbStatements : public EngineTest
{
};

using ::testing::HasSubstr;

// Rows for the statement tests: names chosen so that case and quoting matter.
const QStringList itemTables = {
    QStringLiteral(
        "CREATE TABLE T_Item (id INTEGER PRIMARY KEY, name TEXT COLLATE NOCASE, price REAL, made DATETIME, "
        "active BIT, qty INT, amount MONEY, born DATE)"),
    QStringLiteral(
        "INSERT INTO T_Item VALUES (1, 'Bolt', 1.5, '2023-04-05 10:11:12', 1, 10, 2.25, '1990-01-02'), "
        "(2, 'bracket', 2.0, '2022-12-31 00:00:00', 0, 20, 3, NULL), "
        "(3, 'Nut', NULL, NULL, 1, 30, NULL, NULL), (4, 'it''s; odd', 4.0, NULL, 0, 40, NULL, NULL)"),
    QStringLiteral("INSERT INTO Q_Procedures VALUES ('T_echo', 'CREATE PROCEDURE T_echo @a, @b = ''x'' AS "
                   "SELECT @a AS a, @b AS b')"),
    QStringLiteral(
        "INSERT INTO Q_Procedures VALUES ('T_Item_upd', 'CREATE PROCEDURE T_Item_upd @id, @name, @qty AS "
        "UPDATE T_Item SET qty = qty + 1 WHERE qty >= 0; "
        "UPDATE T_Item SET name = @name WHERE id = @id AND qty = @qty + 1')"),
    QStringLiteral(
        "INSERT INTO Q_Procedures VALUES ('T_Item_find', 'CREATE PROCEDURE T_Item_find @name = NULL, "
        "@made = NULL AS SELECT id FROM T_Item WHERE (@name IS NULL OR name = @name) AND "
        "(@made IS NULL OR made >= @made) ORDER BY id')"),
    QStringLiteral("INSERT INTO Q_Procedures VALUES ('T_Item_del', 'CREATE PROCEDURE T_Item_del @id AS "
                   "DELETE FROM T_Item WHERE id = @id; "
                   "SELECT raise_error(50001, ''Item '' || @id || '' is still in use'') WHERE @id = 1')"),
};

// Returned by value, so a test can append its own SQL to extraSql without touching the shared
// list. The list has to stay in order: the INSERT into T_Item needs the table created before it.
TestDatabase::Options itemOptions()
{
    TestDatabase::Options options;
    options.extraSql = itemTables;
    return options;
}

// All values of a cursor, row by row, as text ("<null>" for Null).
QStringList cursorText(KelDb& db, int cursor)
{
    QStringList rows;
    // The result of First is kept in more and not updated again: it only keeps the loop from
    // starting on a result without rows, which then gives an empty list. Eof is what ends the loop
    // after that.
    for (bool more = db.First(cursor); more && !db.Eof(cursor); db.Next(cursor)) {
        QStringList fields;
        for (int f = 0; f < db.FieldCount(cursor); ++f) {
            const Value v = db.GetFields(cursor, f);
            // Null gets a text of its own because toString alone could not tell it from an empty
            // string; the procedure tests rely on the two being different.
            fields << (v.isNull() ? QStringLiteral("<null>") : v.toString());
        }
        // Columns are joined with a bar, so month 4 and day 5 of one row read as "4|5". A value
        // that holds a bar itself would be ambiguous; the test data has none.
        rows << fields.join(QLatin1Char('|'));
        if (db.Eof(cursor))
            break;
    }
    return rows;
}

// The one-call way to get rows: open, flatten, close. It returns a value, so Google Test's ASSERT
// macros cannot be used here; a statement that fails is recorded by EXPECT with its text and
// error, and the caller's remaining cases still run.
QStringList query(KelDb& db, const QString& statement)
{
    const int cursor = db.OpenSQL(statement);
    EXPECT_GT(cursor, 0) << statement.toStdString() << ": " << db.LastErrorMessage().toStdString();
    const QStringList rows = cursorText(db, cursor);
    db.Close(cursor);
    return rows;
}

// One statement with the rows it must give, in the form cursorText() writes. The statement is
// UTF-8 and must be decoded with fromUtf8, since some cases hold letters outside ASCII.
struct QueryCase
{
    const char* statement;
    QStringList rows;
};

TEST_P(KelDbStatements, DialectQueriesGiveTheServersRows)
{
    // Several cases guard against rewriting the text too simply. In 2-dbo.-1, cutting out the
    // prefix alone would join the minus signs into --, which starts a comment, and give 2 instead
    // of 3. A TOP 1 in the first half of a UNION limits that half only, so 'zz' still appears.
    // Semicolons and TOP inside comments or quotes are not SQL. LEN leaves out trailing blanks,
    // and ISNULL gives 2001 for items 3 and 4, which have no date.
    const QueryCase cases[] = {
        {"SELECT TOP 2 id FROM T_Item ORDER BY id", {"1", "2"}},
        {"select top (1) name from T_Item order by id desc", {"it's; odd"}},
        {"SELECT DISTINCT TOP 1 active FROM T_Item ORDER BY active", {"False"}},
        {"SELECT name FROM T_Item WHERE name = N'BOLT'", {"Bolt"}},
        {"SELECT name FROM T_Item WHERE name = 'it''s; odd'", {"it's; odd"}},
        {"SELECT [name] FROM [T_Item] WHERE id = 3 -- a comment; not a second statement", {"Nut"}},
        {"SELECT name FROM T_Item /* ; TOP 1 */ WHERE id = 3", {"Nut"}},
        {"SELECT name FROM dbo.T_Item WHERE id = 1", {"Bolt"}},
        {"SELECT 'a' AS x Union select 'b' ORDER BY 1", {"a", "b"}},
        {"SELECT TOP 1 name FROM T_Item ORDER BY id UNION SELECT 'zz' ORDER BY 1", {"Bolt", "zz"}},
        {"SELECT id FROM T_Item WHERE id IN (SELECT TOP 1 id FROM T_Item ORDER BY id DESC)", {"4"}},
        {"SELECT TOP (1)name FROM T_Item ORDER BY id", {"Bolt"}},
        {"SELECT 2-dbo.-1", {"3"}},
        {"SELECT ISNULL(price, -1) FROM T_Item WHERE id = 3", {"-1"}},
        {"SELECT YEAR(ISNULL(made, '2001-01-01')) FROM T_Item ORDER BY id", {"2023", "2022", "2001", "2001"}},
        {"SELECT MONTH(made), DAY(made) FROM T_Item WHERE id = 1", {"4|5"}},
        {"SELECT LEN('ab  ')", {"2"}},
        {"select sUser_sName()", {TestDatabase::user()}},
        {"SELECT COUNT(*) FROM T_Item WHERE made < getdate()", {"2"}},
        {"INSERT INTO T_Item (id, name) VALUES (9, N'Washer');\r\nSELECT name FROM T_Item WHERE id = 9",
         {"Washer"}},
    };
    // The cases share this database, and the one that inserts item 9 stands last for that reason:
    // before the others it would change the answers of those that list items or take the highest
    // id.
    TestDatabase database(itemOptions());
    for (const QueryCase& c : cases) {
        SCOPED_TRACE(c.statement);
        EXPECT_EQ(query(database.db(), QString::fromUtf8(c.statement)), c.rows);
    }
}

// A statement and the number SQLRowsAffected must report after it, which is the count of the last
// change in the batch and not a sum over its statements.
struct CountCase
{
    const char* statement;
    qint64 rows;
};

TEST_P(KelDbStatements, ExecuteCountsTheRowsOfTheLastChange)
{
    // The cases build on each other. The batch that inserts item 5 reports 3, from its UPDATE, not
    // 4; a SELECT after an UPDATE leaves the count at 1. For T_Item_upd, item 3 starts at qty 0:
    // the first call raises it to 1, and the second UPDATE looks for 0 + 1 and finds it. The same
    // call again raises qty to 2 while still looking for 1, so it changes no name and reports 0.
    const CountCase cases[] = {
        {"UPDATE T_Item SET qty = qty + 1 WHERE name LIKE 'b%'", 2},
        {"UPDATE T_Item SET qty = 0 WHERE name = 'NUT'", 1},
        {"DELETE FROM T_Item WHERE id = 99", 0},
        {"INSERT INTO T_Item (id, name) VALUES (5, 'a');\r\nUPDATE T_Item SET qty = 1 WHERE id IN (1, 2, 5)",
         3},
        {"UPDATE T_Item SET qty = 2 WHERE id = 1;\nSELECT * FROM T_Item", 1},
        {"exec T_Item_upd 3, 'Nut M8', 0", 1},
        {"exec T_Item_upd 3, 'Nut M8', 0", 0}, // the token moved on: a stale update touches nothing
        {"EXEC Q_log_ins 1, 'E', 'message', 'app'", 1},
    };
    TestDatabase database(itemOptions());
    KelDb& db = database.db();
    for (const CountCase& c : cases) {
        SCOPED_TRACE(c.statement);
        // ASSERT rather than EXPECT, because a case that did not run would leave the wrong rows
        // for the ones after it.
        ASSERT_TRUE(db.ExecuteSQL(QString::fromUtf8(c.statement))) << db.LastErrorMessage().toStdString();
        EXPECT_EQ(db.SQLRowsAffected(), c.rows);
    }
}

TEST_P(KelDbStatements, ProcedureArgumentsAreReadAsLiterals)
{
    // Covers how a call is split into arguments: a comma or a doubled quote inside a literal
    // belongs to it, blanks are kept inside quotes and ignored outside, and the sign of a number
    // is part of it, so +3 comes back as 3. An argument left out takes the default, 'x' for @b.
    // EXEC itself may be left out, and the procedure name matches in any case. With '2023-01-01',
    // T_Item_find gives only item 1, since items 3 and 4 have no date and a comparison with Null
    // is not true.
    const QueryCase cases[] = {
        {"EXEC T_echo 'it''s', 'b'", {"it's|b"}},
        {"exec T_echo N'Grüße'", {"Grüße|x"}},
        {"Exec T_echo -5,  12", {"-5|12"}},
        {"T_echo 1.25,' spaced '", {"1.25| spaced "}},
        {"t_ECHO Null , NULL", {"<null>|<null>"}},
        {"EXECUTE T_echo '', 'a,b'", {"|a,b"}},
        {"EXEC dbo.T_echo ' -7', +3", {" -7|3"}},
        // An argument left out or Null passes every row, one given is compared as the column is.
        {"EXEC T_Item_find", {"1", "2", "3", "4"}},
        {"EXEC T_Item_find 'BOLT'", {"1"}},
        {"EXEC T_Item_find NULL, '2023-01-01'", {"1"}},
        {"EXEC T_Item_find 'bracket', '2022-12-31'", {"2"}},
    };
    TestDatabase database(itemOptions());
    for (const QueryCase& c : cases) {
        SCOPED_TRACE(c.statement);
        EXPECT_EQ(query(database.db(), QString::fromUtf8(c.statement)), c.rows);
    }
    // Whole numbers stay whole numbers, decimals stay decimals.
    const int cursor = database.db().OpenSQL(QStringLiteral("EXEC T_echo -5, 1.5"));
    // The cases above compare text, where the number -5 and the string '-5' look the same, so the
    // types are checked on the values themselves.
    EXPECT_EQ(database.db().GetFields(cursor, 0).type(), Value::Type::Long);
    EXPECT_EQ(database.db().GetFields(cursor, 1).type(), Value::Type::Double);
}

// A statement that must fail, the native error code it must leave, and a piece of the message that
// tells the user what was wrong.
struct RefusalCase
{
    const char* statement;
    int code;
    const char* text; // part of the error text
};

TEST_P(KelDbStatements, BadCallsAreRefusedWithTheReason)
{
    // In 'abc'' the last two quotes are one escaped quote, so the literal is still open at the end
    // of the text. Code 50001 is not an engine error: T_Item_del raises it itself, after its
    // DELETE has already run.
    const RefusalCase cases[] = {
        {"EXEC T_echo", NativeCode::MissingArgument, "T_echo"},
        {"EXEC T_echo 1, 2, 3", NativeCode::TooManyArguments, "T_echo"},
        {"EXEC T_echo (SELECT name FROM T_Item)", NativeCode::SyntaxError, "T_echo"},
        {"EXEC T_echo 'unclosed", NativeCode::SyntaxError, "T_echo"},
        {"EXEC T_echo 'abc''", NativeCode::SyntaxError, "T_echo"},
        {"SELECT 'abc''", NativeCode::SyntaxError, "abc"},
        {"SELECT 1 /* no end", NativeCode::SyntaxError, "comment"},
        {"EXEC T_echo 1 2", NativeCode::SyntaxError, "T_echo"},
        {"EXEC T_echo name", NativeCode::SyntaxError, "T_echo"},
        {"EXEC T_nowhere 1", NativeCode::UnknownProcedure, "T_nowhere"},
        {"EXEC T_Item_del 1", 50001, "Item 1 is still in use"},
        {"SELECT no_column FROM T_Item", NativeCode::UnknownColumn, "no_column"},
        {"SELECT * FROM T_Missing", NativeCode::UnknownTable, "T_Missing"},
        {"SELECT FROM WHERE", NativeCode::SyntaxError, "syntax"},
    };
    TestDatabase database(itemOptions());
    KelDb& db = database.db();
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.statement);
        EXPECT_FALSE(db.ExecuteSQL(QString::fromUtf8(c.statement)));
        // The code and the message are read before the same statement goes to OpenSQL below,
        // because that second failure sets them again.
        EXPECT_EQ(db.LastErrorCode(), c.code);
        // The server folds the names it quotes to lower case.
        EXPECT_THAT(db.LastErrorMessage().toLower().toStdString(),
                    HasSubstr(QString::fromUtf8(c.text).toLower().toStdString()));
        // Each bad statement is tried through both entry points; OpenSQL shows refusal by
        // returning 0 instead of a cursor number. So T_Item_del 1 has failed twice by the time
        // item 1 is counted below, and its DELETE must have been undone both times.
        EXPECT_EQ(db.OpenSQL(QString::fromUtf8(c.statement)), 0);
    }
    // A failing procedure leaves nothing of its earlier statements behind.
    EXPECT_EQ(query(db, QStringLiteral("SELECT COUNT(*) FROM T_Item WHERE id = 1")), QStringList{"1"});
    // For item 2 the procedure's WHERE @id = 1 gives no row, raise_error is not reached, and the
    // DELETE stands with a count of 1.
    ASSERT_TRUE(db.ExecuteSQL(QStringLiteral("EXEC T_Item_del 2")));
    EXPECT_EQ(db.SQLRowsAffected(), 1);
}

// The engine reads a statement up to a NUL character; what it would leave unread makes the
// request fail instead of being dropped.
TEST_P(KelDbStatements, TextTheEngineWouldNotReadIsRefused)
{
    TestDatabase database(itemOptions());
    KelDb& db = database.db();
    ASSERT_TRUE(db.ExecuteSQL(QStringLiteral("EXEC Q_log_ins 1, 'I', 'kept'")));
    // If only the text before the NUL were run, this would be DELETE FROM Q_Log without its WHERE
    // and would empty the table. QString keeps its own length, so the part after the NUL is still
    // in the request and can be noticed.
    const QString cut =
        QStringLiteral("DELETE FROM Q_Log") + QChar(0) + QStringLiteral(" WHERE Log_Code = -1");
    EXPECT_FALSE(db.ExecuteSQL(cut));
    EXPECT_EQ(db.LastErrorCode(), NativeCode::SyntaxError);
    EXPECT_FALSE(db.LastErrorMessage().isEmpty());
    EXPECT_EQ(
        db.OpenSQL(QStringLiteral("SELECT name FROM T_Item") + QChar(0) + QStringLiteral(" WHERE id = 1")),
        0);
    EXPECT_EQ(db.LastErrorCode(), NativeCode::SyntaxError);
    // The row logged at the start is still there, which shows that the shortened DELETE was not
    // run before the error was reported.
    EXPECT_EQ(query(db, QStringLiteral("SELECT COUNT(*) FROM Q_Log")), QStringList{"1"});
    // Nor in a literal, where it could be bound whole on one engine and refused by another.
    EXPECT_FALSE(
        db.ExecuteSQL(QStringLiteral("EXEC Q_log_ins 1, 'I', 'a") + QChar(0) + QStringLiteral("b'")));
    EXPECT_EQ(db.LastErrorCode(), NativeCode::SyntaxError);
    // The procedure call parser refuses a literal that is not closed, even one ending in a quote.
    EXPECT_FALSE(db.ExecuteSQL(QStringLiteral("EXEC Q_log_ins 1,'E','abc''")));
    EXPECT_EQ(db.LastErrorCode(), NativeCode::SyntaxError);
    // Still 1: neither of the two refused Q_log_ins calls added a row.
    EXPECT_EQ(query(db, QStringLiteral("SELECT COUNT(*) FROM Q_Log")), QStringList{"1"});
}

TEST_P(KelDbStatements, ErrorListsHoldTheLastFailureUntilTheNextSuccess)
{
    TestDatabase database(itemOptions());
    KelDb& db = database.db();
    EXPECT_TRUE(db.SQLErrorCodes().isEmpty());
    // Item 1 exists already, so the primary key refuses this row.
    EXPECT_FALSE(db.ExecuteSQL(QStringLiteral("INSERT INTO T_Item (id) VALUES (1)")));
    // The codes come as a list value even for a single failure, so the comparison wraps the one
    // code in a ValueList.
    EXPECT_EQ(db.SQLErrorCodes(), Value(ValueList{Value(NativeCode::ConstraintConflict)}));
    ASSERT_TRUE(db.SQLErrorMessages().isArray());
    EXPECT_FALSE(db.SQLErrorMessages().at(0).toString().isEmpty());
    EXPECT_TRUE(db.ExecuteSQL(QStringLiteral("UPDATE T_Item SET qty = 1 WHERE id = 1")));
    // Success empties the list and sets LastErrorCode back to 0, so an error has to be read before
    // the next statement is sent on the same KelDb.
    EXPECT_TRUE(db.SQLErrorCodes().isEmpty());
    EXPECT_EQ(db.LastErrorCode(), 0);
}

TEST_P(KelDbStatements, ConstraintConflictsAreNativeCode547)
{
    // Different rules are broken here: a language that does not exist, the delete of a language, a
    // key that differs from an existing one only in case, and a negative counter. They must all
    // end with the one code.
    const char* const statements[] = {
        "INSERT INTO Error_Message (Language_Code, MsgID, Message_Text) VALUES ('X', 1, 'no such language')",
        "DELETE FROM Language WHERE Language_Code = 'E'",
        "INSERT INTO Q_Config (cfg_key, cfg_value) VALUES ('qelver', 'twice, in another case')",
        "INSERT INTO Q_ID (ID_Key, ID_Last) VALUES ('T_NEG', -1)",
    };
    TestDatabase database;
    for (const char* statement : statements) {
        SCOPED_TRACE(statement);
        EXPECT_FALSE(database.db().ExecuteSQL(QString::fromUtf8(statement)));
        EXPECT_EQ(database.db().LastErrorCode(), KelDb::ConstraintConflict);
    }
}

TEST_P(KelDbStatements, TransactionsNestAsOnTheServer)
{
    TestDatabase database(itemOptions());
    KelDb& db = database.db();
    // A second connection, which sees only committed work. Counting through it tells a real commit
    // from one that only lowered the nesting level.
    KelDb other;
    ASSERT_TRUE(database.connect(other));
    // value(0) gives an empty string if the query returned no rows, so a failed count shows up as
    // a failed comparison and does not read past the end of the list.
    auto count = [](KelDb& d) { return query(d, QStringLiteral("SELECT COUNT(*) FROM T_Item")).value(0); };

    // An inner commit only counts down: the outer rollback undoes the inner work too.
    ASSERT_TRUE(db.ExecuteSQL(QStringLiteral("BEGIN TRAN ")));
    ASSERT_TRUE(db.ExecuteSQL(QStringLiteral("BEGIN TRANSACTION Inner")));
    ASSERT_TRUE(db.ExecuteSQL(QStringLiteral("INSERT INTO T_Item (id, name) VALUES (20, 'x')")));
    ASSERT_TRUE(db.ExecuteSQL(QStringLiteral("COMMIT TRANSACTION Inner")));
    // The level went 1, 2 and back to 1, so item 20 is not committed and the other connection
    // still counts the 4 starting items.
    EXPECT_EQ(count(other), "4");
    ASSERT_TRUE(db.ExecuteSQL(QStringLiteral("ROLLBACK TRAN ")));
    EXPECT_EQ(count(db), "4");

    // The outermost commit makes the work durable.
    ASSERT_TRUE(db.ExecuteSQL(QStringLiteral("BEGIN TRAN InsertItem")));
    ASSERT_TRUE(db.ExecuteSQL(QStringLiteral("BEGIN TRAN")));
    ASSERT_TRUE(db.ExecuteSQL(QStringLiteral("INSERT INTO T_Item (id, name) VALUES (21, 'y')")));
    ASSERT_TRUE(db.ExecuteSQL(QStringLiteral("COMMIT TRAN")));
    ASSERT_TRUE(db.ExecuteSQL(QStringLiteral("COMMIT TRAN InsertItem")));
    // Here the levels were closed one by one, 2 to 1 to 0, and only the last commit shows item 21
    // to the other connection: 4 + 1 = 5.
    EXPECT_EQ(count(other), "5");

    // A rollback sets the count to 0, so the next commit or rollback has no transaction.
    ASSERT_TRUE(db.ExecuteSQL(QStringLiteral("BEGIN TRANSACTION DC_TRANSACTION")));
    ASSERT_TRUE(db.ExecuteSQL(QStringLiteral("BEGIN TRANSACTION")));
    ASSERT_TRUE(db.ExecuteSQL(QStringLiteral("ROLLBACK TRANSACTION")));
    // Two BEGINs were followed by a single ROLLBACK. If that had lowered the level by only one,
    // the first of these statements would succeed instead of reporting NoTransaction.
    for (const char* end : {"COMMIT TRANSACTION DC_TRANSACTION", "ROLLBACK TRANSACTION DC_TRANSACTION",
                            "COMMIT TRAN ", "ROLLBACK TRAN"}) {
        SCOPED_TRACE(end);
        EXPECT_FALSE(db.ExecuteSQL(QString::fromUtf8(end)));
        EXPECT_EQ(db.LastErrorCode(), KelDb::NoTransaction);
    }
    // A transaction statement is nothing more: text after its name is refused, not dropped.
    for (const char* more :
         {"BEGIN TRAN t INSERT INTO T_Item (id, name) VALUES (30, 'unseen')",
          "COMMIT TRANSACTION t DELETE FROM T_Item", "ROLLBACK WORK now", "BEGIN DISTRIBUTED t"}) {
        SCOPED_TRACE(more);
        EXPECT_FALSE(db.ExecuteSQL(QString::fromUtf8(more)));
        EXPECT_EQ(db.LastErrorCode(), NativeCode::SyntaxError);
    }
    // Neither the INSERT nor the DELETE written after a transaction name was run, so the count is
    // unchanged.
    EXPECT_EQ(count(db), "5");
    ASSERT_TRUE(db.ExecuteSQL(QStringLiteral("BEGIN TRANSACTION @t")));
    // Closes the transaction opened just above, whose name is a variable, so that the next part
    // starts at level 0.
    ASSERT_TRUE(db.ExecuteSQL(QStringLiteral("ROLLBACK WORK")));
    // A failed statement inside a transaction leaves the transaction open: a refused row, a
    // procedure that fails half-way, a query that fails, and the save goes on and commits.
    ASSERT_TRUE(db.ExecuteSQL(QStringLiteral("BEGIN TRAN t")));
    ASSERT_TRUE(db.ExecuteSQL(QStringLiteral("INSERT INTO T_Item (id, name) VALUES (22, 'z')")));
    EXPECT_FALSE(db.ExecuteSQL(QStringLiteral("INSERT INTO T_Item (id, name) VALUES (22, 'z')")));
    EXPECT_EQ(db.LastErrorCode(), NativeCode::ConstraintConflict);
    EXPECT_FALSE(db.ExecuteSQL(QStringLiteral("EXEC T_Item_del 1")));
    EXPECT_EQ(db.LastErrorCode(), 50001);
    // The same rule for a query opened with a block size, here 51, and not only for statements run
    // by ExecuteSQL.
    EXPECT_EQ(db.OpenSQL(QStringLiteral("SELECT no_column FROM T_Item"), 51), 0);
    // PostgreSQL by itself refuses further statements in a transaction after an error until it is
    // rolled back. This insert working shows that each failure above was undone alone and item 22
    // is still pending.
    ASSERT_TRUE(db.ExecuteSQL(QStringLiteral("INSERT INTO T_Item (id, name) VALUES (23, 'after')")))
        << db.LastErrorMessage().toStdString();
    ASSERT_TRUE(db.ExecuteSQL(QStringLiteral("COMMIT TRAN t"))) << db.LastErrorMessage().toStdString();
    // The 5 items from before plus 22 and 23. The refused second insert of 22 adds nothing.
    EXPECT_EQ(count(other), "7");
    // The procedure's delete was undone with it.
    EXPECT_EQ(query(other, QStringLiteral("SELECT COUNT(*) FROM T_Item WHERE id = 1")), QStringList{"1"});
}

// A day literal stands for its midnight on both engines, against days and moments alike.
TEST_P(KelDbStatements, DayLiteralsSelectTheSameRowsOfDatesAndMoments)
{
    TestDatabase::Options options;
    // The moments sit around midnight: row 3 is half a second before 3 March and row 4 exactly on
    // it. In rows 3 and 4 the day differs from the date of the moment, so sorting by one column
    // cannot pass for sorting by the other.
    options.extraSql = {
        QStringLiteral("CREATE TABLE T_Ship (n INTEGER PRIMARY KEY, day DATE, moment DATETIME)"),
        QStringLiteral(
            "INSERT INTO T_Ship VALUES (1, '2024-03-01', '2024-03-01 00:00:00'), "
            "(2, '2024-03-02', '2024-03-02 08:15:00'), (3, '2024-03-03', '2024-03-02 23:59:59.500'), "
            "(4, '2024-02-29', '2024-03-03 00:00:00.000')"),
    };
    TestDatabase database(options);
    // A day literal is one instant, not a whole day. So moment <= '2024-03-02' leaves out row 2 at
    // 08:15, while BETWEEN '2024-03-02' AND '2024-03-03' takes in row 4, which falls exactly on
    // the upper bound.
    const QueryCase cases[] = {
        {"SELECT n FROM T_Ship WHERE day = '2024-03-02'", {"2"}},
        {"SELECT n FROM T_Ship WHERE moment = '2024-03-01' ORDER BY n", {"1"}},
        {"SELECT n FROM T_Ship WHERE moment < '2024-03-02' ORDER BY n", {"1"}},
        {"SELECT n FROM T_Ship WHERE moment <= '2024-03-02' ORDER BY n", {"1"}},
        {"SELECT n FROM T_Ship WHERE moment > '2024-03-02' ORDER BY n", {"2", "3", "4"}},
        {"SELECT n FROM T_Ship WHERE moment >= '2024-03-02 08:15' ORDER BY n", {"2", "3", "4"}},
        {"SELECT n FROM T_Ship WHERE moment BETWEEN '2024-03-01' AND '2024-03-02' ORDER BY n", {"1"}},
        {"SELECT n FROM T_Ship WHERE moment BETWEEN '2024-03-02' AND '2024-03-03' ORDER BY n",
         {"2", "3", "4"}},
        {"SELECT n FROM T_Ship WHERE day BETWEEN '2024-03-01' AND '2024-03-02' ORDER BY n", {"1", "2"}},
        {"SELECT n FROM T_Ship WHERE moment IN ('2024-03-01', '2024-03-03') ORDER BY n", {"1", "4"}},
        {"SELECT n FROM T_Ship ORDER BY moment DESC", {"4", "3", "2", "1"}},
        {"SELECT n FROM T_Ship ORDER BY day", {"4", "1", "2", "3"}},
    };
    for (const QueryCase& c : cases) {
        SCOPED_TRACE(c.statement);
        EXPECT_EQ(query(database.db(), QString::fromUtf8(c.statement)), c.rows);
    }
    // The moments keep their milliseconds, and getdate() has them too.
    const int cursor = database.db().OpenSQL(QStringLiteral("SELECT moment FROM T_Ship WHERE n = 3"));
    EXPECT_EQ(database.db().GetFields(cursor, Value(0)).timePart(), QTime(23, 59, 59, 500));
    // A single reading of the clock can fall on a whole second and show 0 milliseconds even when
    // they are kept, so up to 20 readings are taken, and the first one that is not 0 ends the
    // loop.
    bool milliseconds = false;
    for (int i = 0; i < 20 && !milliseconds; ++i) {
        const int now = database.db().OpenSQL(QStringLiteral("SELECT getdate()"));
        milliseconds = database.db().GetFields(now, Value(0)).timePart().msec() != 0;
        database.db().Close(now);
    }
    EXPECT_TRUE(milliseconds);
}

// Text columns declared COLLATE NOCASE compare without regard to case in =, IN, LIKE and ORDER BY;
// on the server for every letter, in the embedded file for A-Z.
TEST_P(KelDbStatements, TextComparesWithoutRegardToCase)
{
    TestDatabase::Options options;
    options.extraSql = {
        QStringLiteral("CREATE TABLE T_Name (n INTEGER PRIMARY KEY, name TEXT COLLATE NOCASE)"),
        QStringLiteral("INSERT INTO T_Name VALUES (1, 'Bolt'), (2, 'bracket'), (3, 'apple'), (4, 'Élan'), "
                       "(5, 'élan vital'), (6, 'ÉCROU')"),
    };
    TestDatabase database(options);
    // Plain ASCII letters, so both engines must agree. The ORDER BY case tells the two kinds of
    // sorting apart: by character code 'Bolt' would come before 'apple', because capitals have the
    // lower codes.
    const QueryCase everywhere[] = {
        {"SELECT n FROM T_Name WHERE name = 'BOLT'", {"1"}},
        {"SELECT n FROM T_Name WHERE name IN ('bolt', 'BRACKET') ORDER BY n", {"1", "2"}},
        {"SELECT n FROM T_Name WHERE name LIKE 'B%' ORDER BY n", {"1", "2"}},
        {"SELECT name FROM T_Name WHERE n <= 3 ORDER BY name", {"apple", "Bolt", "bracket"}},
    };
    for (const QueryCase& c : everywhere) {
        SCOPED_TRACE(c.statement);
        EXPECT_EQ(query(database.db(), QString::fromUtf8(c.statement)), c.rows);
    }
    // Returning here, rather than skipping, lets the test count as passed on the embedded file,
    // where the cases above have already been checked.
    if (!onServer())
        return;
    // With case ignored, 'Élan' is the beginning of 'élan vital' and sorts before it, and 'ÉCROU'
    // comes first because C is before L.
    const QueryCase everyLetter[] = {
        {"SELECT n FROM T_Name WHERE name = 'élan'", {"4"}},
        {"SELECT n FROM T_Name WHERE name IN ('écrou', 'ÉLAN VITAL') ORDER BY n", {"5", "6"}},
        {"SELECT n FROM T_Name WHERE name LIKE 'ÉLAN%' ORDER BY n", {"4", "5"}},
        {"SELECT name FROM T_Name WHERE n >= 4 ORDER BY name", {"ÉCROU", "Élan", "élan vital"}},
    };
    for (const QueryCase& c : everyLetter) {
        SCOPED_TRACE(c.statement);
        EXPECT_EQ(query(database.db(), QString::fromUtf8(c.statement)), c.rows);
    }
}

// @@ROWCOUNT is the rows the previous INSERT, UPDATE or DELETE of the batch or procedure touched,
// so a procedure tells "deleted" from "already gone" by its result code.
TEST_P(KelDbStatements, RowCountIsTheRowsOfThePreviousWrite)
{
    TestDatabase::Options options = itemOptions();
    options.extraSql
        << QStringLiteral(
               "INSERT INTO Q_Procedures VALUES ('T_Item_gone', 'CREATE PROCEDURE T_Item_gone @id AS "
               "DELETE FROM T_Item WHERE id = @id; "
               "SELECT CASE WHEN @@ROWCOUNT = 1 THEN 0 ELSE -6 END AS rc')")
        << QStringLiteral(
               "INSERT INTO Q_Procedures VALUES ('T_Item_count', 'CREATE PROCEDURE T_Item_count AS "
               "UPDATE T_Item SET qty = qty + 1; SELECT @@rowcount AS everyRow; "
               "UPDATE T_Item SET qty = 0 WHERE id = 2; SELECT @@ROWCOUNT AS oneRow')");
    // Run in order on one database. Inserting two items gives 2 + 1 = 3, while the quoted
    // '@@ROWCOUNT' stays plain text. T_Item_gone finds item 3 the first time and answers -6 the
    // second. T_Item_count has two SELECTs and the cursor shows the last: by then items 1, 2, 5
    // and 6 are left, so the first would have given 4, not 1.
    const QueryCase cases[] = {
        {"SELECT @@ROWCOUNT", {"0"}},
        {"UPDATE T_Item SET qty = 1 WHERE id <= 2; SELECT @@ROWCOUNT", {"2"}},
        {"UPDATE T_Item SET qty = 1 WHERE id > 90; SELECT @@ROWCOUNT", {"0"}},
        // A SELECT between leaves the count of the write before it.
        {"DELETE FROM T_Item WHERE id = 4; SELECT id FROM T_Item; SELECT @@ROWCOUNT AS n", {"1"}},
        {"INSERT INTO T_Item (id, name) VALUES (5, 'a'), (6, 'b'); SELECT '@@ROWCOUNT', @@RowCount + 1",
         {"@@ROWCOUNT|3"}},
        {"EXEC T_Item_gone 3", {"0"}},
        {"EXEC T_Item_gone 3", {"-6"}},
        {"EXEC T_Item_count", {"1"}},
    };
    TestDatabase database(options);
    for (const QueryCase& c : cases) {
        SCOPED_TRACE(c.statement);
        EXPECT_EQ(query(database.db(), QString::fromUtf8(c.statement)), c.rows);
    }
    // In a statement that writes, it counts the write before it.
    KelDb& db = database.db();
    // The first UPDATE touches two items, so the second writes 2 into item 1. Item 2 keeps the 7,
    // which gives the rows 2 and 7 below.
    ASSERT_TRUE(db.ExecuteSQL(QStringLiteral("UPDATE T_Item SET qty = 7 WHERE id IN (1, 2); "
                                             "UPDATE T_Item SET qty = @@ROWCOUNT WHERE id = 1")))
        << db.LastErrorMessage().toStdString();
    EXPECT_EQ(query(db, QStringLiteral("SELECT qty FROM T_Item WHERE id IN (1, 2) ORDER BY id")),
              QStringList({"2", "7"}));
}

// The screens send '' for an empty date box: a parameter whose type word is a date type takes an
// empty or blank text as Null on both engines, so the date reads back empty.
TEST_P(KelDbStatements, AnEmptyTextForADateParameterIsNull)
{
    TestDatabase::Options options = itemOptions();
    // The second UPDATE runs only when @moved has a value. Its default is an empty text, which for
    // a date type must become Null as well; @name has the same default but is a varchar and must
    // stay an empty text.
    options.extraSql << QStringLiteral(
        "INSERT INTO Q_Procedures VALUES ('T_Item_dates', 'CREATE PROCEDURE T_Item_dates @id int, "
        "@made datetime, @born DATE, @name varchar(20) = '''', @moved SmallDateTime = '''' AS "
        "UPDATE T_Item SET made = @made, born = @born, name = @name WHERE id = @id; "
        "UPDATE T_Item SET made = @moved WHERE id = @id AND @moved IS NOT NULL')");
    struct DateCase
    {
        const char* call;
        QStringList row; // made, born and name of item 1
    };
    // Each call writes made, born and name again, so these cases do not depend on their order.
    // Only date parameters turn blank text into Null: the name ' ' comes back as one blank. In the
    // last case made is first set to Null and then to 2025-05-06 by the second UPDATE.
    const DateCase cases[] = {
        {"EXEC T_Item_dates 1, '', ''", {"<null>", "<null>", ""}},
        {"EXEC T_Item_dates 1, '  ', N'', 'x'", {"<null>", "<null>", "x"}},
        {"EXEC T_Item_dates 1, '2024-02-03 10:20:30', '2001-12-24', ''",
         {"2024-02-03 10:20:30", "2001-12-24 00:00:00", ""}},
        {"EXEC T_Item_dates 1, NULL, '2001-12-24', ' '", {"<null>", "2001-12-24 00:00:00", " "}},
        {"EXEC T_Item_dates 1, '', '', 'y', '2025-05-06'", {"2025-05-06 00:00:00", "<null>", "y"}},
    };
    TestDatabase database(options);
    KelDb& db = database.db();
    for (const DateCase& c : cases) {
        SCOPED_TRACE(c.call);
        ASSERT_TRUE(db.ExecuteSQL(QString::fromUtf8(c.call))) << db.LastErrorMessage().toStdString();
        const int cursor = db.OpenSQL(QStringLiteral("SELECT made, born, name FROM T_Item WHERE id = 1"));
        QStringList row;
        for (int f = 0; f < 3; ++f) {
            const Value v = db.GetFields(cursor, f);
            // Dates are written in a fixed format here so the expected text does not depend on how
            // Value prints them. A DATE column has no time of day and shows as 00:00:00. Null is
            // tested first, before the value is asked for its type.
            row << (v.isNull()   ? QStringLiteral("<null>")
                    : v.isDate() ? QDateTime(v.datePart(), v.timePart()).toString(u"yyyy-MM-dd hh:mm:ss")
                                 : v.toString());
        }
        db.Close(cursor);
        EXPECT_EQ(row, c.row);
    }
}

// sUser_sName() has no rule of its own for comparing: against a COLLATE NOCASE column it
// compares without regard to case, against a plain TEXT column with it.
TEST_P(KelDbStatements, TheLoginComparesAsTheColumnDoes)
{
    TestDatabase::Options options;
    // The stored login is the user name in capitals, so it equals sUser_sName() only where case is
    // ignored. The user name needs at least one lower-case letter; without one the exact column
    // would match too and its case would fail.
    const QString shouted = TestDatabase::user().toUpper();
    options.extraSql = {
        QStringLiteral("CREATE TABLE T_Login (n INTEGER PRIMARY KEY, login TEXT COLLATE NOCASE, exact TEXT)"),
        QStringLiteral("INSERT INTO T_Login VALUES (1, '%1', '%1'), (2, 'someone', 'someone')").arg(shouted),
    };
    TestDatabase database(options);
    // The exact column must give no rows at all. The last case checks the opposite comparison: row
    // 1 counts as equal in spite of its capitals, so only row 2 differs.
    const QueryCase cases[] = {
        {"SELECT n FROM T_Login WHERE login = sUser_sName()", {"1"}},
        {"SELECT n FROM T_Login WHERE sUser_sName() = login", {"1"}},
        {"SELECT n FROM T_Login WHERE login IN (sUser_sName(), 'nobody')", {"1"}},
        {"SELECT n FROM T_Login WHERE exact = sUser_sName()", {}},
        {"SELECT n FROM T_Login WHERE login <> sUser_sName()", {"2"}},
    };
    for (const QueryCase& c : cases) {
        SCOPED_TRACE(c.statement);
        EXPECT_EQ(query(database.db(), QString::fromUtf8(c.statement)), c.rows);
    }
}

// In a LIKE pattern only % and _ are wildcards, and a backslash is the character it is, on both
// engines; an ESCAPE the statement names still holds.
TEST_P(KelDbStatements, ABackslashInALikePatternIsItself)
{
    TestDatabase::Options options;
    options.extraSql = {
        QStringLiteral("CREATE TABLE T_Name (n INTEGER PRIMARY KEY, name TEXT COLLATE NOCASE)"),
        QStringLiteral("INSERT INTO T_Name VALUES (1, 'O''Neil'), (2, 'back\\slash'), (3, '50%'), "
                       "(4, 'backslash'), (5, 'a\\''b')"),
        QStringLiteral(
            "INSERT INTO Q_Procedures VALUES ('T_Name_find', 'CREATE PROCEDURE T_Name_find @text AS "
            "SELECT n FROM T_Name WHERE name LIKE ''%'' || @text || ''%'' ORDER BY n')"),
    };
    TestDatabase database(options);
    // Raw strings, so the backslashes reach the SQL as typed. PostgreSQL by default takes a
    // backslash in LIKE as the escape character: 'back\slash' would then find row 4 instead of row
    // 2, and '%\%' would look for a percent sign at the end and find row 3. The T_Name_find cases
    // pass the backslash as an argument, so the pattern exists only when the procedure runs and
    // cannot be corrected in the statement text.
    const QueryCase cases[] = {
        {R"(SELECT n FROM T_Name WHERE name LIKE '%\''%')", {"5"}},
        {R"(SELECT n FROM T_Name WHERE name LIKE '%\%' ORDER BY n)", {"2", "5"}},
        {R"(SELECT n FROM T_Name WHERE name LIKE 'back\slash')", {"2"}},
        {R"(SELECT n FROM T_Name WHERE name NOT LIKE '%\%' ORDER BY n)", {"1", "3", "4"}},
        {R"(SELECT n FROM T_Name WHERE UPPER(name) LIKE UPPER('B') || '%\%' AND n > 0)", {"2"}},
        {R"(SELECT CASE WHEN name LIKE '%\%' THEN 'y' ELSE 'n' END FROM T_Name WHERE n = 5)", {"y"}},
        {R"(SELECT n FROM T_Name WHERE name LIKE '50!%' ESCAPE '!')", {"3"}},
        {R"(SELECT n FROM T_Name WHERE name LIKE '%''%' ORDER BY n)", {"1", "5"}},
        {R"(EXEC T_Name_find '\')", {"2", "5"}},
        {R"(EXEC T_Name_find '\''')", {"5"}},
    };
    for (const QueryCase& c : cases) {
        SCOPED_TRACE(c.statement);
        EXPECT_EQ(query(database.db(), QString::fromUtf8(c.statement)), c.rows);
    }
}

TEST_P(KelDbStatements, IdCountersHandOutEachIdOnce)
{
    TestDatabase::Options options;
    // ID_Last is the last id given out, so the first call must return 42.
    options.extraSql = {QStringLiteral("INSERT INTO Q_ID (ID_Key, ID_Last) VALUES ('T_CODE', 41)")};
    TestDatabase database(options);
    KelDb other;
    ASSERT_TRUE(database.connect(other));
    EXPECT_EQ(database.db().SQLNextID(QStringLiteral("T_CODE")), "42");
    // The key matches in any case, and the counter is shared through the database: this connection
    // gets 43, and the first one then goes on with 44 and does not repeat it.
    EXPECT_EQ(other.SQLNextID(QStringLiteral("t_code")), "43");
    EXPECT_EQ(database.db().SQLNextID(QStringLiteral("T_CODE")), "44");
    // An unknown key does not start a new counter; the answer is an empty string and the message
    // names the key.
    EXPECT_EQ(database.db().SQLNextID(QStringLiteral("T_UNKNOWN")), "");
    EXPECT_THAT(database.db().LastErrorMessage().toStdString(), HasSubstr("T_UNKNOWN"));
}

TEST_P(KelDbStatements, BlobsMakeTheRoundTripUnchanged)
{
    TestDatabase database;
    KelDb& db = database.db();
    QTemporaryDir dir;
    QByteArray bytes;
    // As 31 is odd, each run of 256 bytes holds every value once, and i / 256 shifts each run by
    // one: byte 0 is 0, byte 1 is 31, byte 256 is 1. Neighbouring runs therefore differ, and a
    // piece that was lost or swapped on the way would show.
    for (int i = 0; i < 300000; ++i)
        bytes.append(char((i * 31 + i / 256) & 0xff)); // every byte value, zeros included
    const QString in = dir.filePath(QStringLiteral("in.bin"));
    QFile file(in);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    // Closed before the import so that buffered bytes are written out; otherwise FileToBlobSQL
    // could read a file that is too short.
    file.close();

    // The content of the file takes the place of the question mark in the statement.
    ASSERT_TRUE(db.FileToBlobSQL(
        QStringLiteral("INSERT INTO Q_Files (F_File_key, F_Data_file) VALUES ('QEL', ?)"), in, 9))
        << db.LastErrorMessage().toStdString();
    EXPECT_EQ(db.SQLRowsAffected(), 1);
    const QString out = dir.filePath(QStringLiteral("out.bin"));
    ASSERT_TRUE(db.BlobToFileSQL(QStringLiteral("select F_Data_file from Q_Files where F_File_key ='QEL'"),
                                 out, true, false));
    QFile back(out);
    ASSERT_TRUE(back.open(QIODevice::ReadOnly));
    EXPECT_EQ(back.readAll(), bytes);
    back.close();

    // Appending adds to the file; without overwrite an existing file stays as it is.
    ASSERT_TRUE(db.BlobToFileSQL(QStringLiteral("SELECT F_Data_file FROM Q_Files WHERE F_File_key = 'qel'"),
                                 out, true, true));
    // The blob was added behind the first copy: 2 * 300000 = 600000 bytes. The key was asked for
    // as 'qel' and still found the row stored as 'QEL'.
    EXPECT_EQ(QFileInfo(out).size(), 2 * bytes.size());
    EXPECT_FALSE(db.BlobToFileSQL(QStringLiteral("SELECT F_Data_file FROM Q_Files"), out, false, false));
    // The refused call must leave the file alone, neither emptied nor longer, so its size is
    // checked again.
    EXPECT_EQ(QFileInfo(out).size(), 2 * bytes.size());
    EXPECT_FALSE(db.BlobToFileSQL(QStringLiteral("SELECT F_Data_file FROM Q_Files WHERE F_File_key = 'none'"),
                                  dir.filePath(QStringLiteral("none.bin")), true, false));
    // A query without a row must not leave an empty file behind that could be taken for an
    // exported one.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("none.bin"))));
    EXPECT_FALSE(db.FileToBlobSQL(QStringLiteral("UPDATE Q_Files SET F_Data_file = ?"),
                                  dir.filePath(QStringLiteral("missing.bin")), 9));
}

// TEST_P bodies run only for the parameters their suite is instantiated with, so without this line
// none of the tests above would run on an engine.
KEL_ON_EVERY_ENGINE(KelDbStatements);

} // namespace

/*
 * Checks how results are read through numbered cursors. OpenSQL loads a first block of rows,
 * RowCount speaks of the block held now, and FetchNext replaces that block and returns its size,
 * or 0 at the end. The tests cover blocks, transactions that run between them, lookup of fields
 * and rows, and the operations that filter, sort, join or copy cursors. Most of them use the table
 * made by rows(), whose values follow from the row number, so expected results can be worked out
 * by hand.
 */
#include "EngineTest.h"

#include <cmath>
#include <gmock/gmock.h>

namespace {

class KelDbCursor : public EngineTest
{
};

TestDatabase::Options rows(int count)
{
    TestDatabase::Options options;
    // The recursive query counts from 1 to the number given and derives each column from n. Row 3,
    // for example, gets label 'Row 3', grp 0, flag 1 and price 1.5; the date is the same in all
    // rows.
    options.extraSql = {
        QStringLiteral(
            "CREATE TABLE T_Row (n INTEGER PRIMARY KEY, label TEXT COLLATE NOCASE, grp INT, made DATETIME, "
            "flag BIT, price DECIMAL(10,2))"),
        QStringLiteral(
            "WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c WHERE n < %1) "
            "INSERT INTO T_Row SELECT n, 'Row ' || n, n % 3, '2024-01-02 08:30:00', n % 2, n * 0.5 FROM c")
            .arg(count)};
    return options;
}

// Every row of a cursor, reading block after block.
std::vector<Value> readAll(KelDb& db, int cursor)
{
    // The first block is there from OpenSQL, so reading starts with RowCount; starting with
    // FetchNext would skip it. Rows are taken before the next fetch replaces them, and the cursor
    // is used up afterwards.
    std::vector<Value> all;
    int n = db.RowCount(cursor);
    while (n > 0) {
        for (int r = 0; r < n; ++r)
            all.push_back(db.GetRow(cursor, r));
        n = db.FetchNext(cursor);
    }
    return all;
}

TEST_P(KelDbCursor, BlocksTogetherEqualOneWholeRead)
{
    TestDatabase database(rows(1000));
    KelDb& db = database.db();
    const QString statement = QStringLiteral("SELECT * FROM T_Row ORDER BY n");
    // With -1 the whole result comes as one block, which serves as the reference for the block
    // sizes below.
    const int whole = db.OpenSQL(statement, -1);
    ASSERT_GT(whole, 0);
    EXPECT_EQ(db.RowCount(whole), 1000);
    std::vector<Value> expected;
    for (int r = 0; r < 1000; ++r)
        expected.push_back(db.GetRow(whole, r));

    // 51 and 7 leave a short last block. 1000 and 500 divide the rows evenly, so the end shows
    // only when a further fetch finds nothing. 1 makes every row a block.
    for (int block : {51, 7, 1000, 500, 1}) {
        SCOPED_TRACE(block);
        const int cursor = db.OpenSQL(statement, block);
        ASSERT_GT(cursor, 0);
        EXPECT_EQ(db.RowCount(cursor), std::min(block, 1000));
        EXPECT_EQ(readAll(db, cursor), expected);
        // Fetching past the end stays at 0 and does not start over.
        EXPECT_EQ(db.FetchNext(cursor), 0);
        EXPECT_TRUE(db.Eof(cursor));
        db.Close(cursor);
    }
    // The last block of 51 holds the remainder.
    const int cursor = db.OpenSQL(statement, 51);
    int last = 0;
    for (int n = db.RowCount(cursor); n > 0; n = db.FetchNext(cursor))
        last = n;
    // 19 blocks of 51 make 969 rows, which leaves 31 for the last one.
    EXPECT_EQ(last, 1000 % 51);
}

// A block read that fails part way keeps the rows read before the failure: FetchNext gives their
// number, RowCount agrees, the error lists tell the failure, and a failure that is not a lost
// connection leaves the object connected.
TEST_P(KelDbCursor, ABlockThatFailsPartWayKeepsTheRowsReadBeforeIt)
{
    TestDatabase database(rows(10));
    KelDb& db = database.db();
    // The first block is rows 1 to 3. The second begins with row 4 and fails while row 5 is
    // computed, so it keeps one row.
    const int cursor = db.OpenSQL(
        QStringLiteral("SELECT n, CASE WHEN n = 5 THEN raise_error(50001, 'row five') ELSE 0 END AS x "
                       "FROM T_Row ORDER BY n"),
        3);
    ASSERT_GT(cursor, 0) << db.LastErrorMessage().toStdString();
    ASSERT_EQ(db.RowCount(cursor), 3);
    // Keeping fewer fields applies to the rows a failed block kept too.
    db.Fields(cursor, Value(ValueList{Value(0)}));
    // The number is that of the rows kept, so a result above 0 does not mean that the block was
    // complete; the error code has to be looked at as well.
    EXPECT_EQ(db.FetchNext(cursor), 1);
    EXPECT_EQ(db.RowCount(cursor), 1);
    EXPECT_EQ(db.FieldCount(cursor), 1);
    EXPECT_EQ(db.GetFields(cursor, 0).toLong(), 4);
    EXPECT_EQ(db.LastErrorCode(), 50001);
    EXPECT_EQ(db.LastErrorMessage(), QStringLiteral("row five"));
    EXPECT_TRUE(db.IsConnected());
    // The result is over; the object answers the next request.
    EXPECT_EQ(db.FetchNext(cursor), 0);
    // The fetch at the end counts as a successful request and clears the error, so the code has to
    // be read before fetching again.
    EXPECT_EQ(db.LastErrorCode(), 0);
    db.Close(cursor);
    const int count = db.OpenSQL(QStringLiteral("SELECT COUNT(*) FROM T_Row"));
    EXPECT_EQ(db.GetFields(count, 0).toLong(), 10);
}

TEST_P(KelDbCursor, OpenCursorsSurviveRollbackAndCommit)
{
    TestDatabase database(rows(300));
    KelDb& db = database.db();
    // One cursor still has most of its rows to fetch, the other holds all 300 at once; neither may
    // lose rows to the transactions that follow.
    const int blocks = db.OpenSQL(QStringLiteral("SELECT n FROM T_Row ORDER BY n"), 51);
    const int whole = db.OpenSQL(QStringLiteral("SELECT n FROM T_Row ORDER BY n"));
    ASSERT_GT(blocks, 0);
    ASSERT_TRUE(db.ExecuteSQL(QStringLiteral("BEGIN TRAN a")));
    // Deletes rows the block cursor has not yet fetched, so a cursor that read them from the
    // changed table would come up short.
    ASSERT_TRUE(db.ExecuteSQL(QStringLiteral("DELETE FROM T_Row WHERE n > 100")));
    ASSERT_TRUE(db.ExecuteSQL(QStringLiteral("ROLLBACK TRAN a")));
    EXPECT_EQ(db.FetchNext(blocks), 51);
    ASSERT_TRUE(db.ExecuteSQL(QStringLiteral("BEGIN TRAN b")));
    ASSERT_TRUE(db.ExecuteSQL(QStringLiteral("UPDATE T_Row SET label = 'changed' WHERE n = 1")));
    ASSERT_TRUE(db.ExecuteSQL(QStringLiteral("COMMIT TRAN b")));
    // Two blocks of 51 have been read so far. As n runs from 1 without gaps, the last row of each
    // further block must equal the running total: 153, 204, 255 and finally 300.
    int total = 102;
    for (int n = db.FetchNext(blocks); n > 0; n = db.FetchNext(blocks)) {
        total += n;
        EXPECT_EQ(db.GetFieldsAt(blocks, n - 1, 0).toInt(), total);
    }
    EXPECT_EQ(total, 300);
    EXPECT_EQ(db.RowCount(whole), 300);
    // The field is named in capitals although the query has it in lower case.
    EXPECT_EQ(db.GetFieldsAt(whole, 299, QStringLiteral("N")).toInt(), 300);
}

// A cursor's rows are those of the moment it was opened: the writes of the transaction it was
// opened in, made after it, never reach its later blocks, and their rollback takes nothing away.
TEST_P(KelDbCursor, BlocksOpenedInsideATransactionKeepTheRowsOfTheirOpening)
{
    TestDatabase database(rows(300));
    KelDb& db = database.db();
    ASSERT_TRUE(db.ExecuteSQL(QStringLiteral("BEGIN TRAN t")));
    // Inserted before the cursor is opened, so row 301 belongs to its result even though it is not
    // committed.
    ASSERT_TRUE(db.ExecuteSQL(QStringLiteral("INSERT INTO T_Row (n, label) VALUES (301, 'before')")));
    const int cursor = db.OpenSQL(QStringLiteral("SELECT n FROM T_Row ORDER BY n"), 51);
    ASSERT_GT(cursor, 0);
    ASSERT_TRUE(db.ExecuteSQL(QStringLiteral("DELETE FROM T_Row WHERE n > 100")));
    ASSERT_TRUE(db.ExecuteSQL(QStringLiteral("INSERT INTO T_Row (n, label) VALUES (1000, 'after')")));
    EXPECT_EQ(db.FetchNext(cursor), 51);
    // The second block is rows 52 to 102, so its last row is one that the DELETE above has already
    // removed from the table.
    EXPECT_EQ(db.GetFieldsAt(cursor, 50, 0).toInt(), 102);
    ASSERT_TRUE(db.ExecuteSQL(QStringLiteral("ROLLBACK TRAN t")));
    std::vector<int> seen;
    for (int n = db.FetchNext(cursor); n > 0; n = db.FetchNext(cursor)) {
        for (int r = 0; r < n; ++r)
            seen.push_back(db.GetFieldsAt(cursor, r, 0).toInt());
    }
    // Of the 301 rows, 102 were read before the rollback. The rest ends with 301, although its
    // insert was undone, and row 1000 does not appear, because it was added after the opening.
    ASSERT_EQ(seen.size(), 301u - 102u);
    EXPECT_EQ(seen.front(), 103);
    EXPECT_EQ(seen.back(), 301);
}

TEST_P(KelDbCursor, FieldsAreFoundInAnyCaseAndKeepTheirTypes)
{
    TestDatabase database(rows(3));
    KelDb& db = database.db();
    // Besides plain columns the query has computed ones, for which no declared column type exists
    // and the type has to come from the result itself.
    const int cursor = db.OpenSQL(QStringLiteral("SELECT n, label, grp, made, flag, price, n * 1.5 AS half, "
                                                 "COUNT(*) OVER () AS total, NULL AS no_value "
                                                 "FROM T_Row ORDER BY n"));
    ASSERT_GT(cursor, 0);
    // The type code describes the field and the value type what the row holds. They can differ:
    // no_value is a text field whose value is null.
    struct TypeCase
    {
        const char* field;
        int code;
        Value::Type type;
    };
    const TypeCase cases[] = {
        {"N", FieldType::Whole, Value::Type::Long},       {"LABEL", FieldType::Text, Value::Type::String},
        {"Grp", FieldType::Whole, Value::Type::Long},     {"made", FieldType::Date, Value::Type::Date},
        {"FLAG", FieldType::Flag, Value::Type::Bool},     {"price", FieldType::Real, Value::Type::Double},
        {"half", FieldType::Real, Value::Type::Double},   {"Total", FieldType::Whole, Value::Type::Long},
        {"no_value", FieldType::Text, Value::Type::Null},
    };
    for (const TypeCase& c : cases) {
        SCOPED_TRACE(c.field);
        EXPECT_EQ(db.GetFieldType(cursor, QString::fromUtf8(c.field)), c.code);
        EXPECT_EQ(db.GetFields(cursor, QString::fromUtf8(c.field)).type(), c.type);
    }
    EXPECT_EQ(db.GetFields(cursor, QStringLiteral("MADE")).toDateTime(),
              QDateTime(QDate(2024, 1, 2), QTime(8, 30)));
    EXPECT_EQ(db.GetFieldIndex(cursor, QStringLiteral("PRICE")), 5);
    EXPECT_EQ(db.GetFieldIndex(cursor, QStringLiteral("missing")), -1);
    EXPECT_EQ(db.GetFieldType(cursor, QStringLiteral("missing")), FieldType::None);
    EXPECT_EQ(db.GetFieldName(cursor, 1), "label");
    // An unknown name gives an empty value and not an error, so a misspelt field reads like an
    // empty one; GetFieldIndex tells the two apart.
    EXPECT_TRUE(db.GetFields(cursor, QStringLiteral("missing")).isEmpty());
    // A number no field index can be is no field, and raises nothing.
    for (double far : {1e300, -1e300, std::nan(""), 9.5, -0.6}) {
        SCOPED_TRACE(far);
        EXPECT_TRUE(db.GetFields(cursor, Value(far)).isEmpty());
        EXPECT_EQ(db.GetFieldType(cursor, Value(far)), FieldType::None);
    }
    // A fractional number is rounded to the nearest index: 0.6 means field 1, the label. By the
    // same rule -0.6 above becomes -1 and 9.5 becomes 10, both outside the nine fields, 0 to 8.
    EXPECT_EQ(db.GetFields(cursor, Value(0.6)).toString(), "Row 1");
    // A list of fields gives a list of values in the order asked for, not in the order of the
    // columns.
    const Value some = db.GetFields(cursor, Value(ValueList{Value("label"), Value("N")}));
    EXPECT_EQ(some, Value(ValueList{Value("Row 1"), Value(qint64(1))}));
}

// A table's column comes back as its declaration spells it and any other field as the statement
// does, on every engine (the server keeps names that are not quoted in lower case).
TEST_P(KelDbCursor, FieldNamesKeepTheirSpelling)
{
    TestDatabase database;
    KelDb& db = database.db();
    // In the second request language_code comes back as Language_Code, the declared spelling. An
    // alias keeps the statement's spelling even when it differs from the column's name by case
    // alone, as code_PAGE does.
    const struct
    {
        const char* request;
        QStringList names;
    } cases[] = {
        {"SELECT * FROM Language WHERE Language_Code = 'E'", {"Language_Code", "Language_Name", "Code_Page"}},
        {"SELECT language_code, Code_Page AS PageOfCode, LEN(Language_Name) AS NameLength FROM Language",
         {"Language_Code", "PageOfCode", "NameLength"}},
        {"SELECT l.Code_Page FROM Language l", {"Code_Page"}},
        {"SELECT Code_Page AS code_PAGE, Language_Name AS language_name FROM Language",
         {"code_PAGE", "language_name"}},
        {"EXEC Screen_Csts 'QEL_Filter', 'E'", {"FIELD_NAME", "LOCAL_TEXT"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.request);
        const int cursor = db.OpenSQL(QString::fromLatin1(c.request));
        ASSERT_GT(cursor, 0) << db.LastErrorMessage().toStdString();
        // Names are gathered by index, so their order is checked along with their spelling.
        QStringList names;
        for (int i = 0; i < db.FieldCount(cursor); ++i)
            names << db.GetFieldName(cursor, i);
        EXPECT_EQ(names, c.names);
        db.Close(cursor);
    }
}

TEST_P(KelDbCursor, EmptyAndUnknownCursorsAreHarmless)
{
    TestDatabase database;
    KelDb& db = database.db();
    const int cursor = db.OpenSQL(QStringLiteral("SELECT cfg_value FROM Q_Config WHERE cfg_key = 'none'"));
    // A query without rows still gives a real cursor; 0 is kept for failure.
    ASSERT_GT(cursor, 0);
    EXPECT_EQ(db.RowCount(cursor), 0);
    EXPECT_FALSE(db.First(cursor));
    EXPECT_TRUE(db.Eof(cursor));
    EXPECT_TRUE(db.GetFields(cursor, QStringLiteral("cfg_value")).isEmpty());
    EXPECT_TRUE(db.GetRow(cursor, 0).isEmpty());
    EXPECT_EQ(db.FetchNext(cursor), 0);
    db.Close(cursor);
    // Closing a cursor twice, or closing 0, has no effect. Reads from the closed number give empty
    // values, Eof says true and Copy gives 0.
    db.Close(cursor);
    db.Close(0);
    EXPECT_TRUE(db.GetFields(cursor, 0).isEmpty());
    EXPECT_TRUE(db.Eof(cursor));
    EXPECT_EQ(db.Copy(cursor), 0);
    // A request that returns no rows still gives a cursor, of no fields.
    const int none = db.OpenSQL(QStringLiteral("EXEC Q_log_ins 1, 'I', 'opened', 'tests'"));
    EXPECT_GT(none, 0);
    EXPECT_EQ(db.FieldCount(none), 0);
    // A procedure called through OpenSQL reports its changed rows just as a statement would.
    EXPECT_EQ(db.SQLRowsAffected(), 1);
}

TEST_P(KelDbCursor, ScreenTextsAreFoundByFieldName)
{
    TestDatabase database;
    KelDb& db = database.db();
    const int cursor = db.OpenSQL(QStringLiteral("exec Screen_Csts 'QEL','D'"));
    ASSERT_GT(cursor, 0);
    EXPECT_EQ(db.GetFieldsAt(cursor, 0, QStringLiteral("local_text")).toString(), "Actiereferentie");
    // Find compares the whole value without regard to case and makes the row it finds the current
    // one, so GetFields below reads from row 2.
    const int row = db.Find(cursor, QStringLiteral("FIELD_NAME"), QStringLiteral("qel02"));
    EXPECT_EQ(row, 2);
    EXPECT_EQ(db.CurrentRow(cursor), 2);
    EXPECT_EQ(db.GetFields(cursor, QStringLiteral("LOCAL_TEXT")).toString(), "Actietype");
    // The search starts at row 3, behind the match, and does not wrap round to the top.
    EXPECT_LT(db.Find(cursor, QStringLiteral("FIELD_NAME"), QStringLiteral("QEL02"), 3), 0);
    EXPECT_LT(db.Find(cursor, QStringLiteral("FIELD_NAME"), QStringLiteral("QEL0")), 0);
    // The two searches that found nothing left the current row where it was.
    EXPECT_EQ(db.CurrentRow(cursor), 2);
}

TEST_P(KelDbCursor, RowOperationsMakeNewCursors)
{
    TestDatabase database(rows(30));
    KelDb& db = database.db();
    const int all = db.OpenSQL(QStringLiteral("SELECT n, label, grp FROM T_Row ORDER BY n"));

    // Compares the start of the label in any case, so 'row 2' finds Row 2 as well as Row 20. The
    // field may be given by number, as here, or by name.
    const int begins = db.Filter(all, 1, QStringLiteral("begin"), QStringLiteral("row 2"));
    EXPECT_EQ(db.RowCount(begins), 11); // Row 2, Row 20 .. Row 29
    // The tree passes options and a flag after the value.
    EXPECT_EQ(db.RowCount(db.Filter(all, QStringLiteral("label"), QStringLiteral("begin"),
                                    QStringLiteral("row 2"), 1, true)),
              11);
    // grp is n % 3, so 0 selects the multiples of 3 up to 30.
    const int equal = db.Filter(all, QStringLiteral("grp"), QStringLiteral("="), 0);
    EXPECT_EQ(db.RowCount(equal), 10);
    // The cursor has three fields, so there is no field 9 and the result is 0, not an empty
    // cursor.
    EXPECT_EQ(db.Filter(all, 9, QStringLiteral("="), 0), 0);

    // The new cursor has just the fields named, with one row for each different value. Rows 1, 2
    // and 3 bring the groups 1, 2 and 0 in that order.
    const int groups = db.Distinct(all, Value(ValueList{Value(2)}));
    EXPECT_EQ(db.FieldCount(groups), 1);
    EXPECT_EQ(db.GetFieldName(groups, 0), "grp");
    EXPECT_EQ(db.RowCount(groups), 3);
    EXPECT_EQ(db.GetFieldsAt(groups, 0, 0).toInt(), 1); // in the order first met

    const int copy = db.Copy(all);
    // The copy and both filtered cursors are used after this, so they must hold rows of their own.
    db.Close(all);
    EXPECT_EQ(db.RowCount(copy), 30);

    // With true, a row that is in both cursors is taken once; with false both are put together as
    // they are, 11 + 10 rows.
    const int both = db.JoinOr(begins, equal, true);
    EXPECT_EQ(db.RowCount(both), 11 + 10 - 3); // 21, 24, 27 are in both
    EXPECT_EQ(db.RowCount(db.JoinOr(begins, equal, false)), 21);

    // Sorts the cursor itself and makes no new one. Labels compare as text, so in group 0 Row 12
    // comes before Row 3, and in group 2 Row 8 comes after Row 29.
    db.SortFields(copy, Value(ValueList{Value(2), Value(1)}));
    EXPECT_EQ(db.GetFieldsAt(copy, 0, 1).toString(), "Row 12"); // grp 0, then by label as text
    EXPECT_EQ(db.GetFieldsAt(copy, 29, 1).toString(), "Row 8");
    // Sorting by group alone leaves rows of the same group in the order they had, so the label
    // order from the sort before survives.
    db.SortFields(copy, Value(ValueList{Value(2)}));
    EXPECT_EQ(db.GetFieldsAt(copy, 0, 1).toString(), "Row 12"); // stable

    // Keeps the listed fields in the order given, so field 0 is now the label and numbers used
    // before no longer fit. The rows stay in place: the first is still Row 12.
    db.Fields(copy, Value(ValueList{Value(1), Value(0)}));
    EXPECT_EQ(db.FieldCount(copy), 2);
    EXPECT_EQ(db.GetFieldName(copy, 0), "label");
    EXPECT_EQ(db.GetFieldsAt(copy, 0, QStringLiteral("n")).toInt(), 12);
}

TEST_P(KelDbCursor, FindBinaryFindsInSortedRows)
{
    TestDatabase database(rows(200));
    KelDb& db = database.db();
    const int byNumber = db.OpenSQL(QStringLiteral("SELECT n, label FROM T_Row ORDER BY n"));
    // The first and last rows are included because a binary search most easily misses the ends.
    // The rows are sorted by n from 1, so n is in row n - 1.
    for (int n : {1, 2, 100, 137, 200}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(db.FindBinary(byNumber, QStringLiteral("n"), n), n - 1);
        // A number given as text must compare as a number. Compared as text, '100' would come
        // before '2' and the search would go the wrong way.
        EXPECT_EQ(db.FindBinary(byNumber, QStringLiteral("n"), QString::number(n)), n - 1);
        EXPECT_EQ(db.CurrentRow(byNumber), n - 1);
    }
    // One value lies below all the rows and one above, so the search has to end at both edges.
    EXPECT_LT(db.FindBinary(byNumber, QStringLiteral("n"), 0), 0);
    EXPECT_LT(db.FindBinary(byNumber, QStringLiteral("n"), 201), 0);

    // The engine sorts these rows and FindBinary searches them, so the two must agree on how
    // labels are ordered. The linear Find below serves as the check.
    const int byLabel = db.OpenSQL(QStringLiteral("SELECT label, n FROM T_Row ORDER BY label"));
    const int row = db.FindBinary(byLabel, QStringLiteral("label"), QStringLiteral("ROW 150"));
    ASSERT_GE(row, 0);
    EXPECT_EQ(db.GetFieldsAt(byLabel, row, QStringLiteral("n")).toInt(), 150);
    EXPECT_EQ(db.Find(byLabel, QStringLiteral("label"), QStringLiteral("ROW 150")), row);
    // The wanted label begins with an existing one, Row 150; sharing its beginning is not a match.
    EXPECT_LT(db.FindBinary(byLabel, QStringLiteral("label"), QStringLiteral("Row 1500")), 0);
}

} // namespace

namespace {

// Dates come back with the fields the database holds, and sort by time across the zero date.
TEST_P(KelDbCursor, DatesKeepTheirStoredFieldsAndSortAcrossTheZeroDate)
{
    TestDatabase::Options options;
    // Rows 2 and 5 lie on the day before the zero date, 1899-12-30. In an OLE day count 18:00 on
    // that day is -1.75 and 06:00 is -1.25, so sorting by the plain number would put the evening
    // first.
    options.extraSql = {
        QStringLiteral("CREATE TABLE T_Day (n INTEGER PRIMARY KEY, made DATETIME)"),
        QStringLiteral("INSERT INTO T_Day VALUES (1, '2021-03-28 02:30:00'), (2, '1899-12-29 18:00:00'), "
                       "(3, '1899-12-30 06:00:00'), (4, '1850-01-01 00:00:00'), (5, '1899-12-29 06:00:00')")};
    TestDatabase database(options);
    KelDb& db = database.db();
    const int cursor = db.OpenSQL(QStringLiteral("SELECT n, made FROM T_Day ORDER BY n"), -1);
    ASSERT_GT(cursor, 0);

    // A time that a change of a local offset skips is still the stored one.
    const Value spring = db.GetFieldsAt(cursor, 0, Value(1));
    // Clocks in much of Europe went from 02:00 to 03:00 on this date, so 02:30 did not exist
    // there. A conversion through local time could shift it; the parts must be as stored.
    EXPECT_EQ(spring.datePart(), QDate(2021, 3, 28));
    EXPECT_EQ(spring.timePart(), QTime(2, 30));

    db.SortFields(cursor, Value(ValueList{Value(1)}));
    std::vector<qint64> order;
    for (int r = 0; r < db.RowCount(cursor); ++r)
        order.push_back(db.GetFieldsAt(cursor, r, Value(0)).toLong());
    // By time the order is 1850, then 06:00 and 18:00 on the day before the zero date, then the
    // zero date itself, then 2021.
    EXPECT_EQ(order, (std::vector<qint64>{4, 5, 2, 3, 1}));
    db.Close(cursor);
}

KEL_ON_EVERY_ENGINE(KelDbCursor);

} // namespace

#include "QtPrinters.h"
#include "QueryRows.h"
#include "TestDatabase.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The procedures of the action saves on a fresh demo database, called as the workspace and the
// catalogue call them.
class ActionProcedures : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_database = std::make_unique<TestDatabase>();
        ASSERT_TRUE(m_database->isReady());
    }

    KelDb& db() { return m_database->db(); }

    void run(const QString& statement)
    {
        EXPECT_TRUE(db().ExecuteSQL(statement))
            << statement.toStdString() << ": " << db().LastErrorMessage().toStdString();
    }
    void admin(const QString& statement)
    {
        QString error;
        ASSERT_TRUE(m_database->runSql({statement}, &error)) << error.toStdString();
    }

    QStringList rows(const QString& request) { return queryRows(db(), request); }
    QString first(const QString& request) { return rows(request).value(0); }

    std::unique_ptr<TestDatabase> m_database;
};

// A new action keeps the connection's login in capitals as its creator and the server's time as
// its creation; its memo and lines go under the keys the caller took.
TEST_F(ActionProcedures, ANewActionItsMemoAndItsLinesAreStored)
{
    run(QStringLiteral(
        "Exec Vob_Action_ins   'NL-0001', NULL, NULL, 7, 2, NULL, 'HKELLER', 1, '2024-05-06', NULL, "
        "'M2', NULL, '', '', NULL, NULL, NULL, NULL, NULL, '2001'"));
    run(QStringLiteral(
        "EXEC Vob_Memo_ins 'E', 'Short', 'Short and long', 'N', 'N', Null, '2001', '', 2, 0, '77'"));
    run(QStringLiteral("EXEC Vob_ActionSampleDoc_ins '2001', 'NL-0001', 1004, NULL, 2, 'F', 'it''s', NULL"));
    EXPECT_EQ(rows(QStringLiteral("SELECT CCU_VobKey, CNT_Code, AT_Code, as_code, ACT_Bulk, ACT_dueDate, "
                                  "ACT_raisedBy, ACT_raisedFor, Z_creator, iConcurrency FROM Vob_Action "
                                  "WHERE AC_code = '2001'")),
              QStringList{QStringLiteral("NL-0001|<null>|7|2|False|2024-05-06|HKELLER|HKELLER|") +
                          TestDatabase::user().toUpper() + QStringLiteral("|1")});
    EXPECT_EQ(first(QStringLiteral(
                  "SELECT COUNT(*) FROM Vob_Action WHERE AC_code = '2001' AND Z_creation IS NOT NULL")),
              QStringLiteral("1"));
    EXPECT_EQ(
        rows(QStringLiteral("SELECT MEM_Code, Language_Code, MEM_Desc, MEM_Text, Z_creator FROM Vob_Memo "
                            "WHERE AC_code = '2001'")),
        QStringList{QStringLiteral("77|E|Short|Short and long|") + TestDatabase::user().toUpper()});
    EXPECT_EQ(
        rows(QStringLiteral("SELECT SD_code, CCU_VobKey, ASD_qty, handorfullflag, ASD_comment, ASD_qty_sent "
                            "FROM Vob_ActionSampleDoc WHERE AC_code = '2001'")),
        QStringList{QStringLiteral("1004|NL-0001|2|F|it's|0")});
    run(QStringLiteral("EXEC Vob_ActionSampleDoc_qel_upd '2001',1004,'sent',2"));
    EXPECT_EQ(first(QStringLiteral("SELECT ASD_comment || '/' || ASD_qty_sent FROM Vob_ActionSampleDoc "
                                   "WHERE AC_code = '2001'")),
              QStringLiteral("sent/2"));
}

// The comment of a memo, and the memo an action without one gets; an action that is gone
// answers -6.
TEST_F(ActionProcedures, TheCommentIsWrittenToTheMemoOfTheAction)
{
    EXPECT_EQ(first(QStringLiteral("EXEC Vob_Memo_Comment_upd '1001', 'New text', 'N', Null, 2, 'HKELLER'")),
              QStringLiteral("0"));
    EXPECT_EQ(
        first(QStringLiteral("SELECT MEM_Code || ':' || MEM_Text FROM Vob_Memo WHERE AC_code = '1001'")),
        QStringLiteral("1:New text"));
    // 1005 has no memo yet.
    EXPECT_EQ(first(QStringLiteral("EXEC Vob_Memo_Comment_upd '1005', 'First', 'N', Null, 2, 'HKELLER'")),
              QStringLiteral("0"));
    EXPECT_EQ(
        rows(QStringLiteral("SELECT MEM_Code, MEM_Text, Z_creator FROM Vob_Memo WHERE AC_code = '1005'")),
        QStringList{QStringLiteral("A1005|First|HKELLER")});
    EXPECT_EQ(first(QStringLiteral("EXEC Vob_Memo_Comment_upd '9999', 'None', 'N', Null, 2, 'HKELLER'")),
              QStringLiteral("-6"));
    EXPECT_EQ(first(QStringLiteral("SELECT COUNT(*) FROM Vob_Memo WHERE AC_code = '9999'")),
              QStringLiteral("0"));
}

// A change adds to the stock and raises the stock row's token; a department without a stock row
// of the sample refuses it. Movements are booked in both call forms and listed per sample and
// department.
TEST_F(ActionProcedures, StockChangesAndMovements)
{
    run(QStringLiteral("EXEC Vob_SampleDoc_Department_upd2 1001,1,-3, 2"));
    EXPECT_EQ(first(QStringLiteral(
                  "SELECT SD_Qty || '/' || iConcurrency || '/' || U_Code FROM Vob_SampleDoc_Department "
                  "WHERE SD_code = 1001 AND SDP_Code = 1")),
              QStringLiteral("117/2/2"));
    EXPECT_FALSE(db().ExecuteSQL(QStringLiteral("EXEC Vob_SampleDoc_Department_upd2 1002,2,-1, 3")))
        << "department 2 holds none of 1002";
    EXPECT_EQ(db().LastErrorCode(), 50001);

    run(QStringLiteral("EXEC Vob_SampleDoc_Transaction_ins '1001',1001, 1,-3,117,2"));
    run(QStringLiteral("EXEC Vob_SampleDoc_Transaction_ins '1001',1001, 1,1,118,2"));
    run(QStringLiteral("EXEC Vob_SampleDoc_Transaction_ins '1001',1004, 1,-5,595,2"));
    // The catalogue's form: no action.
    run(QStringLiteral("EXEC Vob_SampleDoc_Transaction_ins NULL,1001,1,10,128,2"));
    EXPECT_EQ(rows(QStringLiteral("SELECT AC_code, SD_code, SDP_Code, Tran_Qty, Tran_Total, U_Code FROM "
                                  "Vob_SampleDoc_Transaction WHERE SD_code = 1001 AND Tran_Qty = 10")),
              QStringList{QStringLiteral("<null>|1001|1|10|128|2")});
    EXPECT_EQ(rows(QStringLiteral("EXEC Vob_SampleDoc_Transaction_lst '1001'")),
              (QStringList{QStringLiteral("1001|1|-2"), QStringLiteral("1004|1|-5")}));
    EXPECT_TRUE(rows(QStringLiteral("EXEC Vob_SampleDoc_Transaction_lst '1002'")).isEmpty());
}

// The samples an action moved that are now below their minimum, in the language; samples below
// their minimum that the action did not move are left out.
TEST_F(ActionProcedures, TheMinimumStockListHoldsTheMovedSamplesBelowTheirMinimum)
{
    run(QStringLiteral("EXEC Vob_SampleDoc_Transaction_ins '1022',1002, 1,-2,6,2"));
    run(QStringLiteral("EXEC Vob_SampleDoc_Transaction_ins '1022',1001, 1,-2,118,2"));
    EXPECT_EQ(rows(QStringLiteral("EXEC Vob_SampleDoc_Department_lst3 '1022','F'")),
              QStringList{QStringLiteral("Stock central Harlund|8|Tuile terre cuite, anthracite|10")});
    EXPECT_TRUE(rows(QStringLiteral("EXEC Vob_SampleDoc_Department_lst3 '1001','E'")).isEmpty());
}

struct DeleteCase
{
    const char* label;
    const char* setUp; // run as the administrator first; nullptr for none
    const char* call;
    const char* rc;
    int actionsLeft; // rows of action 1001 afterwards
};

// The deletion answers from the data: deleted (with its lines and memo), gone or changed, created
// by somebody else, no longer outstanding. The creator's name counts in any case.
TEST_F(ActionProcedures, TheDeletionAnswersWithItsResultCode)
{
    const QString login = TestDatabase::user();
    const DeleteCase cases[] = {
        {"created by somebody else", nullptr, "EXEC Vob_Action_del '1001', 'NL-0001', 1", "-7", 1},
        {"a stale token", "UPDATE Vob_Action SET Z_creator = '%1' WHERE AC_code = '1001'",
         "EXEC Vob_Action_del '1001', 'NL-0001', 0", "-6", 1},
        {"another customer", nullptr, "EXEC Vob_Action_del '1001', 'BE-0001', 1", "-6", 1},
        {"no longer outstanding", "UPDATE Vob_Action SET as_code = 1 WHERE AC_code = '1001'",
         "EXEC Vob_Action_del '1001', 'NL-0001', 1", "-3", 1},
        {"the creator in other capitals",
         "UPDATE Vob_Action SET as_code = 2, Z_creator = '%2' WHERE AC_code = '1001'",
         "EXEC Vob_Action_del '1001', 'NL-0001', 1", "0", 0},
        {"gone", nullptr, "EXEC Vob_Action_del '1001', 'NL-0001', 1", "-6", 0},
    };
    run(QStringLiteral("EXEC Vob_SampleDoc_Transaction_ins '1001',1001, 1,-2,118,2"));
    for (const DeleteCase& c : cases) {
        SCOPED_TRACE(c.label);
        if (c.setUp)
            admin(QString::fromUtf8(c.setUp).arg(login.toLower(), login.toUpper()));
        EXPECT_EQ(first(QString::fromUtf8(c.call)), QString::fromUtf8(c.rc));
        EXPECT_EQ(first(QStringLiteral("SELECT COUNT(*) FROM Vob_Action WHERE AC_code = '1001'")),
                  QString::number(c.actionsLeft));
        EXPECT_EQ(first(QStringLiteral("SELECT COUNT(*) FROM Vob_ActionSampleDoc WHERE AC_code = '1001'")),
                  QString::number(3 * c.actionsLeft));
        EXPECT_EQ(first(QStringLiteral("SELECT COUNT(*) FROM Vob_Memo WHERE AC_code = '1001'")),
                  QString::number(c.actionsLeft));
    }
    EXPECT_EQ(first(QStringLiteral("SELECT COUNT(*) FROM Vob_SampleDoc_Transaction WHERE AC_code = '1001'")),
              QStringLiteral("1"))
        << "the movements stay";
}

} // namespace

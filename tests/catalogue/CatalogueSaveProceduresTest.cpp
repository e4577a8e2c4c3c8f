#include "../workspace/QueryRows.h"
#include "TestDatabase.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The catalogue's save procedures on a fresh demo database, called with the argument lists the
// catalogue sends.
class CatalogueSaveProcedures : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_database = std::make_unique<TestDatabase>();
        ASSERT_TRUE(m_database->isReady());
    }

    KelDb& db() { return m_database->db(); }

    // Runs a call and gives the rows its last write touched, -1 when it failed.
    qint64 call(const QString& statement)
    {
        if (!db().ExecuteSQL(statement)) {
            ADD_FAILURE() << statement.toStdString() << ": " << db().LastErrorMessage().toStdString();
            return -1;
        }
        return db().SQLRowsAffected();
    }

    QStringList rows(const QString& request) { return queryRows(db(), request); }

    QStringList sample(int code)
    {
        return rows(QStringLiteral("SELECT SDG_code, SDC_Code, SD_Price, SD_CURR_Code, SD_UM_Code, Ovix_Product, "
                                   "internet_flag, drop_flag, spare1_varchar, spare2_varchar, spare3_real, "
                                   "spare4_real, iConcurrency FROM Vob_SampleDoc WHERE SD_code = %1")
                        .arg(code)) +
               rows(QStringLiteral("SELECT Language_Code, SD_desc FROM Vob_E_SampleDoc WHERE SD_code = %1 "
                                   "ORDER BY Language_Code")
                        .arg(code));
    }
    QStringList stock(int code)
    {
        return rows(QStringLiteral("SELECT SDP_Code, SD_Qty, SD_Min, SD_Max, iConcurrency FROM "
                                   "Vob_SampleDoc_Department WHERE SD_code = %1 ORDER BY SDP_Code")
                        .arg(code));
    }

    std::unique_ptr<TestDatabase> m_database;
};

// A new sample takes its header and English text from the first call and its price, currency,
// unit and category from the second; each counts one row. The other languages start from the
// English text, so that the sample can be opened for translation.
TEST_F(CatalogueSaveProcedures, AddWritesTheSampleAndItsEnglishText)
{
    EXPECT_EQ(call(QStringLiteral("EXEC Vob_E_SampleDoc_ins2 2001, 2, 'It''s new', 'X', '', '', 'a', NULL, "
                                  "0, 1.5, 'HKELLER'")),
              1);
    EXPECT_EQ(call(QStringLiteral("EXEC Vob_SampleDoc_ins2 2001, 4.25, 'EUR', 'PC', 21, 'X'")), 1);
    EXPECT_EQ(sample(2001), (QStringList{QStringLiteral("2|21|4.25|EUR|PC|X|X||a|<null>|0|1.5|1"),
                                         QStringLiteral("D|It's new"), QStringLiteral("E|It's new"),
                                         QStringLiteral("F|It's new")}));
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(DISTINCT ESD_code) FROM Vob_E_SampleDoc")),
              rows(QStringLiteral("SELECT COUNT(*) FROM Vob_E_SampleDoc")));
    EXPECT_EQ(rows(QStringLiteral("SELECT drop_date, Z_creator FROM Vob_SampleDoc WHERE SD_code = 2001")),
              QStringList{QStringLiteral("<null>|HKELLER")});
    // Once saved again the sample no longer carries its first token, and completing it is refused.
    EXPECT_EQ(call(QStringLiteral("UPDATE Vob_SampleDoc SET iConcurrency = 2 WHERE SD_code = 2001")), 1);
    EXPECT_EQ(call(QStringLiteral("EXEC Vob_SampleDoc_ins2 2001, 9, 'EUR', 'PC', 21, ''")), 0);
}

// Update and translation: the text row in the language and the header move together under the
// token; the next call with the old token touches nothing, neither header nor text.
TEST_F(CatalogueSaveProcedures, UpdateIsGuardedByTheToken)
{
    const QString esd =
        rows(QStringLiteral("SELECT ESD_code FROM Vob_E_SampleDoc WHERE SD_code = 1001 AND Language_Code = 'D'"))
            .value(0);
    const QString update = QStringLiteral(
                               "EXEC Vob_SampleDoc_upd2 1001, 'D', %1, 'Pan %2', 5.5, 'EUR', 'PC', 12, '', 1, "
                               "'', 'X', '', 'one', NULL, 2, 0, 'HKELLER'")
                               .arg(esd);
    EXPECT_EQ(call(update.arg(QStringLiteral("A"))), 1);
    EXPECT_EQ(call(QStringLiteral("EXEC Vob_E_SampleDoc_upd2 1001, 'D'")), 1);
    const QStringList saved = sample(1001);
    EXPECT_TRUE(saved.contains(QStringLiteral("D|Pan A")));
    EXPECT_EQ(saved.value(0), QStringLiteral("1|12|5.5|EUR|PC|||X|one|<null>|2|0|2"));
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM Vob_SampleDoc WHERE SD_code = 1001 AND drop_date IS NOT NULL")),
              QStringList{QStringLiteral("1")});

    EXPECT_EQ(call(update.arg(QStringLiteral("B"))), 0);
    EXPECT_EQ(sample(1001), saved);
    // A language the sample has no text in touches no row.
    EXPECT_EQ(call(QStringLiteral("EXEC Vob_E_SampleDoc_upd2 1001, 'X'")), 0);
}

// Dropping: both steps need the token read; the second sets the flag and moves the token on.
TEST_F(CatalogueSaveProcedures, DeleteSetsTheDropFlagUnderTheToken)
{
    EXPECT_EQ(call(QStringLiteral("EXEC Vob_E_SampleDoc_del2 1003, 1, 'HKELLER'")), 1);
    EXPECT_EQ(call(QStringLiteral("EXEC Vob_SampleDoc_del2 1003, 1, 'HKELLER'")), 1);
    EXPECT_EQ(rows(QStringLiteral("SELECT drop_flag, iConcurrency, z_last_upd_user FROM Vob_SampleDoc "
                                  "WHERE SD_code = 1003 AND drop_date IS NOT NULL")),
              QStringList{QStringLiteral("X|2|HKELLER")});
    EXPECT_EQ(call(QStringLiteral("EXEC Vob_E_SampleDoc_del2 1003, 1, 'HKELLER'")), 0);
    EXPECT_EQ(call(QStringLiteral("EXEC Vob_SampleDoc_del2 1003, 1, 'HKELLER'")), 0);
    EXPECT_EQ(call(QStringLiteral("EXEC Vob_E_SampleDoc_del2 4711, 1, 'HKELLER'")), 0);
}

// The stock row of a department: insert, update and delete, the last two under the row's token;
// a stale token leaves the row as it is.
TEST_F(CatalogueSaveProcedures, StockRowsAreGuardedByTheirToken)
{
    EXPECT_EQ(call(QStringLiteral("EXEC Vob_SampleDoc_Department_ins 1006, 2, 0, 1, 100, 2")), 1);
    EXPECT_EQ(stock(1006).value(1), QStringLiteral("2|0|1|100|1"));

    struct Case {
        const char* statement;
        qint64 touched;
        const char* after;
    };
    const Case cases[] = {
        {"EXEC Vob_SampleDoc_Department_upd 1006, 2, 25, NULL, 50, 2, 1", 1, "2|25|<null>|50|2"},
        {"EXEC Vob_SampleDoc_Department_upd 1006, 2, 30, 1, 50, 2, 1", 0, "2|25|<null>|50|2"},
        {"EXEC Vob_SampleDoc_Department_del 1006, 2, 1", 0, "2|25|<null>|50|2"},
        {"EXEC Vob_SampleDoc_Department_del 1006, 2, 2", 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.statement);
        EXPECT_EQ(call(QString::fromUtf8(c.statement)), c.touched);
        EXPECT_EQ(stock(1006).mid(1).join(QLatin1Char(';')), QString::fromUtf8(c.after));
    }
}

// The catalogue books its adjustments with no action.
TEST_F(CatalogueSaveProcedures, MovementOfAnAdjustmentHasNoAction)
{
    EXPECT_EQ(call(QStringLiteral("EXEC Vob_SampleDoc_Transaction_ins NULL,1001,1,-120,0,2")), 1);
    EXPECT_EQ(rows(QStringLiteral("SELECT AC_code, SDP_Code, Tran_Qty, Tran_Total, U_Code FROM "
                                  "Vob_SampleDoc_Transaction WHERE SD_code = 1001 AND AC_code IS NULL")),
              QStringList{QStringLiteral("<null>|1|-120|0|2")});
}

// The stock messages exist in every language; 994 keeps its typographic apostrophe.
TEST_F(CatalogueSaveProcedures, StockMessagesInEveryLanguage)
{
    EXPECT_EQ(rows(QStringLiteral("SELECT Language_Code, COUNT(*) FROM Error_Message WHERE MsgID IN "
                                  "(985, 986, 987, 988, 989, 994) GROUP BY Language_Code ORDER BY Language_Code")),
              (QStringList{QStringLiteral("D|6"), QStringLiteral("E|6"), QStringLiteral("F|6")}));
    EXPECT_EQ(rows(QStringLiteral("SELECT Message_Text FROM Error_Message WHERE MsgID = 994 AND Language_Code = 'E'")),
              QStringList{QStringLiteral("Total quantity can\u2019t be less than 0")});
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM Q_ID WHERE ID_Key = 'VOB_SD_CODE' AND ID_Last >= "
                                  "(SELECT MAX(SD_code) FROM Vob_SampleDoc)")),
              QStringList{QStringLiteral("1")});
}

} // namespace

/*
 * Queues edits on a cost panel, saves them with GridSave or GridDelete and reads DC_Cost back
 * through a separate connection, so each result is judged by the table. Three tests share the
 * edits of pendingChanges: one looks at the statements and their order, one at a refusal inside
 * the host's transaction, one at a version that moved on meanwhile. The others cover deleting all
 * lines and the cached files of a new line. Faults have to be armed after the edits are queued and
 * before the save, because the statements only go out then.
 */
#include "DCCostFixture.h"
#include "TestHelpers.h"
#include "platform/db/FaultInjectingEngine.h"
#include "platform/error/KelError.h"
#include "platform/ui/ProgramEnd.h"
#include "shared/ScreenHelpers.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace {

CostPanel::Options transaction(qint64 code)
{
    CostPanel::Options options;
    options.transCode = code;
    return options;
}

// The stored lines of a transaction as "type:cost:comment:version", in type order.
QString stored(CostPanel& p, qint64 transCode)
{
    KelDb other;
    // The text matches no expected line, so a failed connection can't pass for a transaction
    // without rows, which gives an empty string.
    if (!p.t.connect(other))
        return QStringLiteral("<no connection>");
    const int cursor = other.OpenSQL(
        QStringLiteral(
            "SELECT DCC_type, DC_Cost, Cost_Comment, iConcurrency FROM DC_Cost WHERE TRANS_Code = %1 "
            "ORDER BY DCC_type")
            .arg(transCode));
    QStringList lines;
    for (bool row = other.First(cursor); row && !other.Eof(cursor); other.Next(cursor)) {
        // A missing cost is written as NULL to keep it apart from a real 0.
        const Value cost = other.GetFields(cursor, Value(1));
        // One arg call with four texts fills the markers in a single pass, so a percent sign in a
        // stored comment isn't taken for a marker. An empty comment leaves two colons together, as
        // in "S:15.5::0".
        lines << QStringLiteral("%1:%2:%3:%4")
                     .arg(other.GetFields(cursor, Value(0)).toText(),
                          cost.isNull() ? QStringLiteral("NULL") : QString::number(cost.toDouble()),
                          other.GetFields(cursor, Value(2)).toText(),
                          other.GetFields(cursor, Value(3)).toText());
    }
    other.Close(cursor);
    return lines.join(QLatin1Char(' '));
}

// On transaction 2001 (a manual and a transport line): the transport line deleted, the manual line
// changed through the frame, a surcharge line added by the host.
void pendingChanges(CostPanel& p)
{
    // The edits are made in the order T, S, M, while the save sends T, M, S; the order of the
    // statements is thus the panel's own.
    p.panel->DeleteCostLine(QStringLiteral("T"));
    p.panel->UpdateCostLine(QStringLiteral("S"), 1290, 15.5, QStringLiteral("EUR"));
    p.select(QStringLiteral("M"));
    p.click(p.panel->pic_Upd);
    p.type(p.panel->txt_Amount, QStringLiteral("45"));
    // The apostrophe must be doubled in the statement and come back single, and the word between
    // dollar signs must stay as typed although it has the form of a placeholder.
    p.type(p.panel->txt_comment, QStringLiteral("Late, it's $DC_Cost$"));
    p.click(p.panel->pic_Valid);
}

TEST(DCCostSave, DeletionsGoFirstThenNewAndChangedLinesEachByItsProcedure)
{
    // The last number of the deletion and of the update is the line's stored iConcurrency, 0 for T
    // and 1 for M; the insert has none to pass.
    const QString expected[] = {
        QStringLiteral("EXEC DC_Cost_LinkedEmailZip_del 2001, 'T';\r\nEXEC DC_Cost_del 2001,'T',0"),
        QStringLiteral("EXEC DC_Cost_upd 2001,'M',NULL,'EUR',45.00,'Late, it''s $DC_Cost$','%1',1")
            .arg(TestDatabase::user()),
        QStringLiteral("EXEC DC_Cost_ins 2001,'S',1290,'EUR',15.50,'','%1'").arg(TestDatabase::user()),
    };
    // Each statement in turn is refused, which names it and shows its place.
    for (int n = 0; n < 3; ++n) {
        // Every round needs a fresh panel: with n = 2 the deletion and the update have already
        // gone out before the refusal.
        CostPanel p(transaction(2001));
        ASSERT_TRUE(p.t.isReady());
        pendingChanges(p);
        ASSERT_TRUE(p.boxes.shown().empty());
        // Armed after the edits, so n counts the requests of the save. Both EXECs of the deletion
        // travel as request 0, which makes the update 1 and the insert 2.
        p.t.db().faultSeam().failRequest(n, 50000);
        ProgramEnd::Observer end;
        const KelError e = raised([&] { p.panel->GridSave(); });
        // The host sees 666 whatever number the server gave, 50000 here and 547 in the next test.
        EXPECT_EQ(e.number(), 666) << n;
        EXPECT_TRUE(
            e.source().startsWith(QStringLiteral("Global::GridSave\u00AEGlobal::DCCost1.Item_UpdateValueDB")))
            << e.source().toStdString();
        EXPECT_TRUE(e.source().endsWith(QStringLiteral("SQL : ") + expected[n])) << e.source().toStdString();
        EXPECT_FALSE(end.asked()) << "the panel leaves the report to its host";
        EXPECT_TRUE(p.boxes.shown().empty());
    }

    CostPanel p(transaction(2001));
    ASSERT_TRUE(p.t.isReady());
    pendingChanges(p);
    EXPECT_EQ(p.panel->GridSave(), 1);
    // T is gone, M went from version 1 to 2 and the new S starts at 0.
    EXPECT_EQ(stored(p, 2001), QStringLiteral("M:45:Late, it's $DC_Cost$:2 S:15.5::0"));
    EXPECT_EQ(p.mark(QStringLiteral("S")), QStringLiteral("A")) << "the marks stay until the next load";
    p.panel->Grid_Init();
    EXPECT_EQ(p.mark(QStringLiteral("S")), QString());
}

TEST(DCCostSave, ARefusedStatementReachesTheHostWithItsTransactionOpen)
{
    CostPanel p(transaction(2001));
    ASSERT_TRUE(p.t.isReady());
    ScreenHelpers editor(ScreenHelpers::customerEditor());
    // The transaction must lie on the connection the panel saves through, or the rollback wouldn't
    // cover its statements.
    editor.setKelDb(&p.t.db());
    pendingChanges(p);
    ProgramEnd::Observer end;
    ASSERT_TRUE(editor.BeginTran(QStringLiteral("DC_TRANSACTION")));
    // The insert is the last of the three statements, so the deletion and the update have run when
    // it is refused and there is something to roll back.
    p.t.db().faultSeam().failMatching(QStringLiteral("DC_Cost_ins"), 547);
    try {
        p.panel->GridSave();
        ADD_FAILURE() << "the refused insert must reach the host";
    } catch (const KelError& e) {
        EXPECT_EQ(e.number(), 666);
        // The panel neither commits nor rolls back; ending the transaction is left to the host.
        EXPECT_EQ(editor.TransactionName(), QStringLiteral("DC_TRANSACTION"));
        EXPECT_TRUE(editor.RollbackTran(QStringLiteral("DC_TRANSACTION")));
    }
    EXPECT_FALSE(end.asked());
    EXPECT_TRUE(p.boxes.shown().empty());
    EXPECT_EQ(stored(p, 2001), QStringLiteral("M:40:Waiting time at the customer:1 T:375.5::0"))
        << "the deletion and the change went with the rollback";
}

TEST(DCCostSave, ALineChangedByAnotherUserIsRefused)
{
    CostPanel p(transaction(2001));
    ASSERT_TRUE(p.t.isReady());
    pendingChanges(p);
    QString error;
    // The panel read version 1 for M and will pass it with the update, but the row now holds 5.
    ASSERT_TRUE(p.t.runSql({QStringLiteral("UPDATE DC_Cost SET iConcurrency = 5 WHERE TRANS_Code = 2001 AND "
                                           "DCC_type = 'M'")},
                           &error))
        << error.toStdString();
    const KelError e = raised([&] { p.panel->GridSave(); });
    EXPECT_TRUE(e.description().contains(QStringLiteral("changed or removed by another user")))
        << e.description().toStdString();
}

TEST(DCCostSave, DeletingAllRemovesStoredAndNewLines)
{
    CostPanel p(transaction(2001));
    ASSERT_TRUE(p.t.isReady());
    p.panel->UpdateCostLine(QStringLiteral("D"), 1101, 12, QStringLiteral("EUR"));
    // Writes at once: the table is read right after it, with no GridSave between.
    p.panel->GridDelete();
    EXPECT_EQ(stored(p, 2001), QString());
    for (const char* type : {"M", "T", "D"})
        EXPECT_EQ(p.mark(QString::fromUtf8(type)), QStringLiteral("D")) << type;
}

// Files dropped on a new manual line wait in the cache folder until the line is saved; one that
// cannot be stored is named and the next one is tried.
TEST(DCCostSave, CachedFilesOfANewManualLineAreStoredOrNamed)
{
    CostPanel p(transaction(2004));
    ASSERT_TRUE(p.t.isReady());
    QFile stale(QDir(p.panel->CacheFolder()).filePath(QStringLiteral("1.EML")));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    // Closed before the panel has to remove it, since Windows doesn't delete a file that is still
    // open.
    stale.close();
    p.click(p.panel->pic_Add);
    EXPECT_FALSE(stale.exists()) << "opening the frame to add empties the cache";
    const QDir cache(p.panel->CacheFolder());
    // Created only after the frame is open, because opening it would have emptied the folder. Each
    // file is closed when its QFile leaves the loop body.
    for (const char* name : {"4711.EML", "4712.XLS"}) {
        QFile dropped(cache.filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(dropped.open(QIODevice::WriteOnly));
    }
    p.type(p.panel->txt_Amount, QStringLiteral("10"));
    p.click(p.panel->pic_Valid);
    p.panel->GridSave();
    EXPECT_EQ(p.boxes.texts(), (QStringList{QStringLiteral("The link was not added: 4711.EML"),
                                            QStringLiteral("The link was not added: 4712.XLS")}));
    ASSERT_EQ(p.boxes.shown().size(), 2u);
    EXPECT_EQ(p.boxes.shown()[0].icon, MessageBox::vbCritical);
    // The line itself is stored although neither of its files could be linked.
    EXPECT_EQ(stored(p, 2004), QStringLiteral("D:25::0 M:10::0 S:25::0 T:210.75::0"));
}

} // namespace

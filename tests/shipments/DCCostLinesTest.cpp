/*
 * Tests the cost panel from the side of the host that embeds it: updating and deleting lines by
 * cost type, setting the partial cost and reloading after a lost connection. The update and delete
 * cases run from a table, each on a panel and database of its own, and compare the resulting line
 * cell by cell. The reconnect test injects a connection failure into the list query and scripts
 * the answer to the prompt.
 */
#include "DCCostFixture.h"
#include "platform/db/FaultInjectingEngine.h"
#include "platform/db/NativeCode.h"
#include "shared/ReconnectPrompt.h"

#include <functional>

namespace {

CostPanel::Options transaction(qint64 code)
{
    CostPanel::Options options;
    options.transCode = code;
    return options;
}

// prepare brings the line into its starting state and act is the call under test. When present is
// false, the fields after it are not compared.
struct HostCase
{
    const char* label;
    qint64 transaction;
    std::function<void(DCCost&)> prepare;
    std::function<void(DCCost&)> act;
    const char* type;
    bool present;
    const char* mark;
    int colour; // -1: the grid's own
    const char* cost;
    const char* line;
    const char* currency;
};

// What the host's cost engine does to the lines, and what it never does: raise RowUpdated.
TEST(DCCostHostLines, UpdateAndDeleteByCostType)
{
    // The returned function runs after this call has ended, so it captures by value; the captured
    // text pointers stay valid because the cases pass string literals.
    auto update = [](const char* type, qint64 line, double price, const char* currency) {
        return [=](DCCost& panel) {
            panel.UpdateCostLine(QString::fromUtf8(type), line, price, QString::fromUtf8(currency));
        };
    };
    auto remove = [](const char* type) {
        return [=](DCCost& panel) { panel.DeleteCostLine(QString::fromUtf8(type)); };
    };
    auto nothing = [](DCCost&) {};
    const HostCase cases[] = {
        {"the stored values change nothing", 2004, nothing, update("T", 1205, 210.75, "EUR"), "T", true, "",
         -1, "210.75", "1205", "EUR"},
        {"the stored values take a deletion back", 2004, remove("T"), update("T", 1205, 210.75, "EUR"), "T",
         true, "", CostLines::RestoredColour, "210.75", "1205", "EUR"},
        {"another price", 2004, nothing, update("T", 1205, 300, "EUR"), "T", true, "U",
         CostLines::UpdatedColour, "300", "1205", "EUR"},
        {"another price-list line", 2004, nothing, update("D", 1300, 25, "EUR"), "D", true, "U",
         CostLines::UpdatedColour, "25", "1300", "EUR"},
        {"another currency", 2004, nothing, update("S", 1290, 25, "USD"), "S", true, "U",
         CostLines::UpdatedColour, "25", "1290", "USD"},
        {"a changed deleted line is changed again", 2004, remove("S"), update("S", 1290, 26, "EUR"), "S",
         true, "U", CostLines::UpdatedColour, "26", "1290", "EUR"},
        {"no transport line without its price-list line", 2003, nothing, update("T", 0, 100, "EUR"), "T",
         false, "", -1, "", "", ""},
        {"a transport line with its price-list line", 2003, nothing, update("T", 1101, 100, "EUR"), "T", true,
         "A", CostLines::AddedColour, "100", "1101", "EUR"},
        {"another type needs no price-list line", 2003, nothing, update("S", 0, 15, "EUR"), "S", true, "A",
         CostLines::AddedColour, "15", "", "EUR"},
        {"deleting a type without a line", 2003, nothing, remove("M"), "M", false, "", -1, "", "", ""},
        {"deleting a stored line marks it", 2004, nothing, remove("S"), "S", true, "D",
         CostLines::DeletedColour, "25", "1290", "EUR"},
        {"deleting a new line removes it", 2003, update("S", 0, 15, "EUR"), remove("S"), "S", false, "", -1,
         "", "", ""},
    };
    for (const HostCase& c : cases) {
        // A fresh panel per case keeps the marks and signals of one case out of the next.
        CostPanel p(transaction(c.transaction));
        ASSERT_TRUE(p.t.isReady());
        c.prepare(*p.panel);
        const QString type = QString::fromUtf8(c.type);
        // Read after prepare and before act, so a case with colour -1 checks that act left the
        // colour alone.
        const int ownColour = p.rowOf(type) >= 0 ? p.colour(type) : -1;
        c.act(*p.panel);
        const int row = p.rowOf(type);
        // A failure here ends the whole test, because the checks below need a valid row; the
        // remaining cases are then not run.
        ASSERT_EQ(row >= 0, c.present) << c.label;
        EXPECT_EQ(p.spy->count(), 0) << c.label;
        EXPECT_TRUE(p.boxes.shown().empty()) << c.label;
        if (!c.present)
            continue;
        EXPECT_EQ(p.cell(row, "Action"), QString::fromUtf8(c.mark)) << c.label;
        EXPECT_EQ(p.colour(type), c.colour == -1 ? ownColour : c.colour) << c.label;
        // Compared as numbers, so the way the grid formats the amount does not matter.
        EXPECT_DOUBLE_EQ(p.grid().Data(row, Value(QStringLiteral("DC_Cost"))).toDouble(),
                         QString::fromUtf8(c.cost).toDouble())
            << c.label;
        EXPECT_EQ(p.cell(row, "DCPLLI_Code"), QString::fromUtf8(c.line)) << c.label;
        EXPECT_EQ(p.cell(row, "CURR_code"), QString::fromUtf8(c.currency)) << c.label;
        // An update that changes or adds a line also shows the currency code as its description
        // and leaves the comment empty. An empty mark starts with the terminating zero and skips
        // this.
        if (*c.mark == 'U' || *c.mark == 'A') {
            EXPECT_EQ(p.cell(row, "CURR_Desc"), QString::fromUtf8(c.currency)) << c.label;
            EXPECT_EQ(p.cell(row, "Cost_Comment"), QString()) << c.label;
        }
    }
}

TEST(DCCostHostLines, TheTheoreticalCostIsThePartialCostButForTheManualLine)
{
    CostPanel p(transaction(2001));
    ASSERT_TRUE(p.t.isReady());
    const Value theoretical(QStringLiteral("TheoreticalCost"));
    p.panel->setPartialCost(99.5);
    EXPECT_DOUBLE_EQ(p.grid().Data(p.rowOf(QStringLiteral("T")), theoretical).toDouble(), 99.5);
    // The manual line keeps 40 although the host has just set 99.5 for the panel.
    EXPECT_DOUBLE_EQ(p.grid().Data(p.rowOf(QStringLiteral("M")), theoretical).toDouble(), 40);
    p.panel->setTransCode(2004);
    // Changing the transaction is followed by a load, and the new S line must get 99.5 without the
    // host setting it again.
    p.panel->Grid_Init();
    EXPECT_DOUBLE_EQ(p.grid().Data(p.rowOf(QStringLiteral("S")), theoretical).toDouble(), 99.5)
        << "the host's value stays across loads";
    EXPECT_DOUBLE_EQ(p.panel->PartialCost(), 99.5);
}

TEST(DCCostHostLines, LoadingAfterALostConnectionReconnectsOrSaysItFailed)
{
    CostPanel p(transaction(2001));
    ASSERT_TRUE(p.t.isReady());
    // Spans both blocks below, so the single count at the end also covers the successful
    // reconnect, which must not raise the signal.
    QSignalSpy failed(p.panel, &DCCost::ConnectFailed);
    {
        // Each block has its own prompt script, which ends with the block, so the first answer
        // cannot serve the second failure.
        ReconnectPrompt::Script prompt;
        prompt.answer(TestDatabase::password());
        p.t.db().faultSeam().failMatching(QStringLiteral("DC_Cost_t_lst"), NativeCode::ConnectionLost);
        // The list query fails once with a lost connection, the prompt gets the password and the
        // load is repeated: both lines arrive after a single request and without a message box.
        EXPECT_TRUE(p.panel->Grid_Init());
        EXPECT_EQ(p.grid().Rows(), 2);
        EXPECT_EQ(prompt.requests().size(), 1u);
        EXPECT_TRUE(p.boxes.shown().empty());
    }
    {
        ReconnectPrompt::Script prompt;
        prompt.giveUp();
        p.t.db().faultSeam().failMatching(QStringLiteral("DC_Cost_t_lst"), NativeCode::ConnectionLost);
        p.panel->Grid_Init();
        // The grid held two lines from the first block, so 0 shows that a failed load empties it
        // and does not leave old lines on display.
        EXPECT_EQ(p.grid().Rows(), 0);
        EXPECT_EQ(failed.count(), 1);
        EXPECT_EQ(p.boxes.texts(), QStringList{QStringLiteral("Grid not loaded (DC_Cost_t_lst)!")});
    }
}

} // namespace

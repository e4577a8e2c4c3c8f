#include "../catalogue/VobSampleProbe.h"
#include "ScenarioFixture.h"
#include "controls/toolbar/ToolbarControl.h"
#include "platform/db/KelDb.h"
#include "shipments/DC_Sample_lst.h"

#include <QDeadlineTimer>
#include <functional>

namespace {

// The program ends by each road a user can take: the workspace's quit, a hosted screen asking to
// leave, the log-in frame's exit and closing the start-up window. Each road disconnects before
// the end; a road through the workspace leaves its log-out line.
class ScenarioShutdown : public ScenarioFixture
{
protected:
    // The server lets a closed session go a moment after its client left.
    int sessionsSettled(int expected)
    {
        QDeadlineTimer deadline(3000);
        int now = stored->sessions();
        while (now != expected && !deadline.hasExpired()) {
            QTest::qWait(20);
            now = stored->sessions();
        }
        return now;
    }
};

struct Road
{
    const char* name;
    bool logIn;
    std::function<void()> take;
    bool ends;       // the program end is asked for
    bool logOutLine; // the workspace logs its log-out
};

TEST_F(ScenarioShutdown, EachRoadDisconnectsAndEndsOnce)
{
    const QString started =
        QStringLiteral("Samples Program Version QEL started by tester Version: 1.9.0|QEL Samples");
    const QString loggedOut =
        QStringLiteral("Samples Program Log out, User wasDEMO 0 action(s) completed|QEL Samples");
    const Road roads[] = {
        {"quit", true, [this] { click(workspace().quit()); }, true, true},
        {"the shipment list's leave button", true,
         [this] {
             clickMainTab(QStringLiteral("K_4"));
             DC_Sample_lst* list = workspace().uc_DC_Sample_lst();
             ASSERT_TRUE(list->isVisible());
             click(toolbarButton(list->tlb_main, QStringLiteral("T")));
         },
         true, true},
        {"the catalogue's leave button", true,
         [this] {
             clickMainTab(QStringLiteral("K_3"));
             VobSample* catalogue = workspace().uc_sample();
             ASSERT_TRUE(catalogue->isVisible());
             click(toolbarButton(VobSampleProbe(*catalogue).toolbar(), QStringLiteral("Q")));
         },
         true, true},
        {"the log-in frame's exit", false, [this] { click(window().Bt_exit()); }, true, false},
        {"closing the start-up window after log-in", true, [this] { window().close(); }, false, false},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        ProgramEnd::Observer ended;
        boxes.clear();
        const int before = stored->sessions();
        QEL_Mgr& w = startProgram();
        if (road.logIn) {
            logInToWorkspace();
            ASSERT_FALSE(HasFailure());
        }
        bool connectedAtEnd = true;
        // The log-in frame has no connection yet.
        const auto connected = [&w] { return w.db() && w.db()->IsConnected(); };
        ended.onEnd([&] { connectedAtEnd = connected(); });
        const QStringList logBefore = workspaceLog();
        road.take();

        EXPECT_EQ(ended.count(), road.ends ? 1 : 0);
        if (road.ends)
            EXPECT_FALSE(connectedAtEnd);
        EXPECT_FALSE(connected());
        EXPECT_TRUE(boxes.shown().empty()) << boxes.texts().join('|').toStdString();
        QStringList expectedLog = logBefore;
        if (road.logIn)
            EXPECT_EQ(logBefore.value(logBefore.size() - 1), started);
        if (road.logOutLine)
            expectedLog << loggedOut;
        EXPECT_EQ(workspaceLog(), expectedLog);
        if (before >= 0)
            EXPECT_EQ(sessionsSettled(before), before) << "the program's session outlived its end";
        if (road.logIn && road.ends) {
            // Nothing answers after the log-out: a second quit ends nothing more.
            click(workspace().quit());
            EXPECT_EQ(ended.count(), 1);
        }
        m_window.reset();
    }
}

} // namespace

#include "ScenarioFixture.h"
#include "platform/db/FaultInjectingEngine.h"
#include "platform/db/KelDb.h"

namespace {

// The two programs are one build under two names: where a program shows its own name or title,
// each shows its own, and nothing else differs. The road: a site publishes a newer version that
// it has not stored, so the program tells the user it is out of date and ends.
class ScenarioProgramName : public ScenarioFixture, public ::testing::WithParamInterface<const char*>
{
protected:
    Site site() const override
    {
        Site s;
        s.program = QString::fromLatin1(GetParam());
        s.autoUpdate = true;
        s.extraSql = {QStringLiteral("update Q_Config set cfg_value='1.9.1' where cfg_key='QELVER'"),
                      QStringLiteral("delete from Q_Files")};
        return s;
    }
};

TEST_P(ScenarioProgramName, TheOutOfDateRoadNamesTheProgramThatRuns)
{
    const QString program = QString::fromLatin1(GetParam());
    startProgram();
    logIn();
    ASSERT_EQ(boxes.shown().size(), 2u) << boxes.texts().join('|').toStdString();
    EXPECT_EQ(boxes.shown()[0].text,
              QStringLiteral("Your program will now be automatically updated with a newer version"));
    EXPECT_EQ(boxes.shown()[1].text, QStringLiteral("This programm version ") + m_installFolder +
                                         QLatin1Char('/') + program +
                                         QStringLiteral(" is out of date. Please contact IT"));
    for (const MessageBox::Shown& box : boxes.shown())
        EXPECT_EQ(box.title, program) << box.text.toStdString();
    EXPECT_TRUE(end.asked());
    EXPECT_FALSE(loggedIn());
    EXPECT_TRUE(m_started.isEmpty());
    EXPECT_EQ(workspaceLog(), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Programs, ScenarioProgramName, ::testing::Values("qelmgr", "Samples"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

} // namespace

namespace {

// An unexpected error under each program: the box carries the title of the program that runs,
// while the workspace's log keeps its one application name.
class ScenarioProgramError : public ScenarioFixture, public ::testing::WithParamInterface<const char*>
{
protected:
    Site site() const override
    {
        Site s;
        s.program = QString::fromLatin1(GetParam());
        return s;
    }
};

TEST_P(ScenarioProgramError, TheWorkspacesErrorBoxCarriesTheProgramsTitle)
{
    const QString program = QString::fromLatin1(GetParam());
    startProgram();
    logInToWorkspace();
    ASSERT_FALSE(HasFatalFailure());
    // The shipment list's tab fails at its first statement.
    window().db()->faultSeam().failRequest(0, 50000);
    clickMainTab(QStringLiteral("K_4"));
    ASSERT_EQ(boxes.shown().size(), 1u) << boxes.texts().join('|').toStdString();
    EXPECT_EQ(boxes.shown()[0].title, program);
    EXPECT_TRUE(
        boxes.shown()[0].text.startsWith(QStringLiteral("Following error occured: Unexpected Error 666 ")));
    EXPECT_TRUE(boxes.shown()[0].text.endsWith(QStringLiteral(" occured in function Main_tab_Click")));
    EXPECT_EQ(end.count(), 1);
    EXPECT_FALSE(window().db()->IsConnected());
    const QStringList log = workspaceLog();
    ASSERT_EQ(log.size(), 3);
    EXPECT_TRUE(log[1].endsWith(QStringLiteral(" occured in function Main_tab_Click|QEL Samples")))
        << log[1].toStdString();
    EXPECT_EQ(log[2],
              QStringLiteral("Samples Program Log out, User wasDEMO 0 action(s) completed|QEL Samples"));
}

INSTANTIATE_TEST_SUITE_P(Programs, ScenarioProgramError, ::testing::Values("qelmgr", "Samples"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

} // namespace

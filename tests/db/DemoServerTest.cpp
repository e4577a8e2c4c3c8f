#include "TestDatabase.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

struct ToolRun
{
    int exitCode = -1;
    QString output;
    QString errors;
};

// The server demo with a program that prints its arguments, in the folder given.
ToolRun demoServer(const QString& folder)
{
    QProcess tool;
    tool.start(QStringLiteral(KELDB_PROGRAM),
               {QStringLiteral("demo-server"), QStringLiteral("--source"), TestDatabase::sourceFolder(),
                QStringLiteral("--folder"), folder, QStringLiteral("--"), QStringLiteral("/bin/echo")});
    tool.waitForFinished(240000);
    return {tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1,
            QString::fromLocal8Bit(tool.readAllStandardOutput()),
            QString::fromLocal8Bit(tool.readAllStandardError())};
}

// The server demo makes its database once and starts the program on it, as root (the server then
// runs as an unprivileged user) and as a plain user; a folder the server cannot use is refused
// with the reason and leaves nothing behind.
TEST(DemoServer, RunsTheProgramOnItsOwnServerAndLeavesNothingBehindOnFailure)
{
    const std::vector<TestDatabase::Engine> engines = TestDatabase::engines();
    if (std::find(engines.begin(), engines.end(), TestDatabase::Engine::Postgres) == engines.end())
        GTEST_SKIP() << "no server engine in this build";
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    // The server's own user must be able to reach a folder made under it.
    QFile::setPermissions(scratch.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                              QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                              QFileDevice::ExeOther);
    const QString folder = scratch.filePath(QStringLiteral("made/pg"));

    ToolRun run = demoServer(folder);
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_TRUE(run.output.contains(QStringLiteral("(a new database)"))) << run.output.toStdString();
    EXPECT_TRUE(
        run.output.contains(QRegularExpression(QStringLiteral("\\nDB=pg:127\\.0\\.0\\.1,[0-9]+:samples\\n"))))
        << run.output.toStdString();
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral(".state.ini"))) << "the server was stopped";
    run = demoServer(folder);
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_TRUE(run.output.contains(QStringLiteral("(its database kept)"))) << run.output.toStdString();

    if (geteuid() != 0)
        return;
    // Under a folder only root may enter, as root's home is.
    const QString closed = scratch.filePath(QStringLiteral("closed"));
    ASSERT_TRUE(QDir().mkpath(closed));
    QFile::setPermissions(closed, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    run = demoServer(closed + QStringLiteral("/new/pg"));
    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(run.errors.contains(QStringLiteral("who cannot enter"))) << run.errors.toStdString();
    EXPECT_EQ(QDir(closed).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
}

} // namespace

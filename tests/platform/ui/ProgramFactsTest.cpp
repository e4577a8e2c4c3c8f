/*
 * Checks the facts a program knows about itself: its command line rebuilt as one text, its
 * version, folder and executable name. Values set by hand are shared by the process until reset,
 * so the version test resets before and after.
 */
#include "platform/ui/ProgramFacts.h"

#include <QCoreApplication>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

TEST(ProgramFacts, ArgumentsWithBlanksComeBackQuoted)
{
    struct Case
    {
        QStringList arguments;
        QString expected;
    };
    // An argument containing a blank is quoted whole, and an empty one becomes a pair of quotes so
    // that it keeps its place between "a" and "b".
    const Case cases[] = {
        {{}, QString()},
        {{QStringLiteral("DB=srv:base")}, QStringLiteral("DB=srv:base")},
        {{QStringLiteral("DB=my server:prod")}, QStringLiteral("\"DB=my server:prod\"")},
        {{QStringLiteral("a"), QString(), QStringLiteral("b")}, QStringLiteral("a \"\" b")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProgramFacts::joinArguments(c.arguments), c.expected) << c.expected.toStdString();
}

TEST(ProgramFacts, VersionComesFromTheBuildUntilSet)
{
    ProgramFacts::reset();
    EXPECT_EQ(ProgramFacts::versionText(), QStringLiteral("%1.%2.%3")
                                               .arg(ProgramFacts::versionMajor())
                                               .arg(ProgramFacts::versionMinor())
                                               .arg(ProgramFacts::versionRevision()));
    EXPECT_EQ(ProgramFacts::programFolder(), QCoreApplication::applicationDirPath());
    // This ties the test to the name of its own executable; renaming the build target breaks it.
    EXPECT_EQ(ProgramFacts::executableName(), QStringLiteral("ui_tests"));
    ProgramFacts::setVersion(1, 10, 0);
    EXPECT_EQ(ProgramFacts::versionText(), QStringLiteral("1.10.0"));
    ProgramFacts::reset();
}

} // namespace

/*
 * Answers what the running program is called, its version, where it lies and how it was started.
 * Each getter returns the value set by hand if there is one and otherwise asks Qt or the
 * configured version numbers afresh. The values set by hand share one record for the whole process
 * and stay until they are set again or reset.
 */
#include "platform/ui/ProgramFacts.h"

#include "KelConfig.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <optional>

namespace {
// An empty optional means nothing was set. A title set to the empty text still counts as set and
// does not fall back.
struct Facts
{
    std::optional<QString> title;
    std::optional<int> major, minor, revision;
    std::optional<QString> folder, executable, commandLine;
};

Facts& facts()
{
    static Facts f;
    return f;
}
} // namespace

QString ProgramFacts::title()
{
    if (facts().title)
        return *facts().title;
    return QCoreApplication::applicationName();
}

void ProgramFacts::setTitle(const QString& title)
{
    facts().title = title;
}

int ProgramFacts::versionMajor()
{
    return facts().major.value_or(KEL_VERSION_MAJOR);
}

int ProgramFacts::versionMinor()
{
    return facts().minor.value_or(KEL_VERSION_MINOR);
}

int ProgramFacts::versionRevision()
{
    return facts().revision.value_or(KEL_VERSION_PATCH);
}

QString ProgramFacts::versionText()
{
    // Goes through the getters, so a version set by hand shows here too: setVersion(2, 1, 7) gives
    // "2.1.7".
    return QStringLiteral("%1.%2.%3").arg(versionMajor()).arg(versionMinor()).arg(versionRevision());
}

void ProgramFacts::setVersion(int major, int minor, int revision)
{
    facts().major = major;
    facts().minor = minor;
    facts().revision = revision;
}

QString ProgramFacts::programFolder()
{
    if (facts().folder)
        return *facts().folder;
    return QDir::cleanPath(QCoreApplication::applicationDirPath());
}

void ProgramFacts::setProgramFolder(const QString& folder)
{
    facts().folder = folder;
}

QString ProgramFacts::executableName()
{
    if (facts().executable)
        return *facts().executable;
    return QFileInfo(QCoreApplication::applicationFilePath()).fileName();
}

void ProgramFacts::setExecutableName(const QString& name)
{
    facts().executable = name;
}

QString ProgramFacts::commandLine()
{
    if (facts().commandLine)
        return *facts().commandLine;
    QStringList arguments = QCoreApplication::arguments();
    // The first argument is the program itself and is left out; removeFirst needs a list that is
    // not empty.
    if (!arguments.isEmpty())
        arguments.removeFirst();
    return joinArguments(arguments);
}

void ProgramFacts::setCommandLine(const QString& text)
{
    facts().commandLine = text;
}

QString ProgramFacts::joinArguments(const QStringList& arguments)
{
    QStringList words;
    for (const QString& argument : arguments) {
        // Quotes keep word borders visible: the arguments a, b c and an empty one become a "b c"
        // "".
        if (argument.isEmpty() || argument.contains(QLatin1Char(' ')))
            words << QLatin1Char('"') + argument + QLatin1Char('"');
        else
            words << argument;
    }
    return words.join(QLatin1Char(' '));
}

void ProgramFacts::reset()
{
    facts() = Facts{};
}

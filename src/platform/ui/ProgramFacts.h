#pragma once

#include <QString>

// What the program knows about itself: the title each program sets in its main(), the version
// of the build, the folder and name of the executable and the command line after the program
// name. Tests set any of them; reset() returns to what the running process gives.
class ProgramFacts
{
public:
    static QString title();
    static void setTitle(const QString& title);

    static int versionMajor();
    static int versionMinor();
    static int versionRevision();
    // major.minor.revision in decimal.
    static QString versionText();
    static void setVersion(int major, int minor, int revision);

    // The folder of the running executable, without a trailing separator.
    static QString programFolder();
    static void setProgramFolder(const QString& folder);

    // The file name of the running executable.
    static QString executableName();
    static void setExecutableName(const QString& name);

    // The command line after the program name, as one text. Arguments that hold a blank (or
    // are empty) are put back between double quotes, so the word the user quoted stays one word.
    static QString commandLine();
    static void setCommandLine(const QString& text);
    static QString joinArguments(const QStringList& arguments);

    static void reset();
};

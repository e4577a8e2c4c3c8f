#include "TestOutput.h"

#include "TestDatabase.h"

#include <QDir>

QString testOutputFolder()
{
    const QString folder = qEnvironmentVariable("KEL_TEST_OUTPUT", QStringLiteral(KEL_TEST_OUTPUT_DEFAULT));
    QDir().mkpath(folder);
    return folder;
}

QString testOutputFile(const QString& name)
{
    // A suite run once per engine runs both at once: each writes files of its own.
    QString file = name;
    if (TestDatabase::defaultEngine() != TestDatabase::Engine::Sqlite) {
        const qsizetype dot = file.lastIndexOf(QLatin1Char('.'));
        file.insert(dot < 0 ? file.size() : dot,
                    QLatin1Char('@') +
                        QString::fromStdString(TestDatabase::engineName(TestDatabase::defaultEngine())));
    }
    return QDir(testOutputFolder()).filePath(file);
}

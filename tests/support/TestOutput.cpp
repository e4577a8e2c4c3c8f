#include "TestOutput.h"

#include <QDir>

QString testOutputFolder()
{
    const QString folder = qEnvironmentVariable("KEL_TEST_OUTPUT", QStringLiteral(KEL_TEST_OUTPUT_DEFAULT));
    QDir().mkpath(folder);
    return folder;
}

QString testOutputFile(const QString& name)
{
    return QDir(testOutputFolder()).filePath(name);
}

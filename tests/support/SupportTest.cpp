#include "TestOutput.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// Files for review land in the build's own folder, whatever the temporary folder is.
TEST(TestSupport, OutputFolderIsTheBuildsAndTheVariablesReachTheTests)
{
    EXPECT_EQ(qgetenv("QT_QPA_PLATFORM"), QByteArray("offscreen"));
    EXPECT_EQ(QFileInfo(qEnvironmentVariable("KEL_DB_SOURCE")).canonicalFilePath(),
              QFileInfo(QStringLiteral(KEL_DB_SOURCE_DEFAULT)).canonicalFilePath());
    const QString folder = testOutputFolder();
    EXPECT_EQ(QFileInfo(folder).canonicalFilePath(),
              QFileInfo(QStringLiteral(KEL_TEST_OUTPUT_DEFAULT)).canonicalFilePath());
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_EQ(testOutputFile("a.png"), QDir(folder).filePath("a.png"));
}

} // namespace

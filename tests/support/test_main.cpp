#include "TestDatabase.h"
#include "TestServer.h"
#include "platform/ui/ScreenFont.h"

#include <QApplication>
#include <gmock/gmock.h>

namespace {

void setDefault(const char* name, const QByteArray& value)
{
    if (qEnvironmentVariableIsEmpty(name))
        qputenv(name, value);
}

} // namespace

// Every test runs with a QApplication on the offscreen platform, so widgets are real. The build's
// own places are the defaults of the variables tests and the programs they start read; the
// engine a suite runs for comes from --kel-engine=.
int main(int argc, char** argv)
{
    setDefault("QT_QPA_PLATFORM", "offscreen");
    setDefault("KEL_DB_SOURCE", KEL_DB_SOURCE_DEFAULT);
    setDefault("KEL_TEST_OUTPUT", KEL_TEST_OUTPUT_DEFAULT);
    setDefault("KEL_TEST_SERVER_STATE", KEL_TEST_SERVER_STATE_DEFAULT);
    TestDatabase::takeEngineArgument(&argc, argv);
    QApplication app(argc, argv);
    // The programs' own default font, so that screens are measured and shown as users see them.
    ScreenFont::install();
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}

#pragma once

#include "platform/ui/MessageBox.h"
#include "platform/ui/ProgramEnd.h"
#include "platform/ui/ProgramFacts.h"
#include "startup/StartupSettings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// A program folder that is also the installation folder, boxes answered from a script and the
// program end observed: the start-up window runs as if installed, and nothing leaves the test.
class StartupFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        m_installFolder = QDir::cleanPath(m_folder.path());
        ProgramFacts::reset();
        ProgramFacts::setTitle(QStringLiteral("qelmgr"));
        ProgramFacts::setExecutableName(QStringLiteral("qelmgr"));
        ProgramFacts::setProgramFolder(m_installFolder);
        ProgramFacts::setCommandLine(QString());
        StartupSettings::setInstallFolder(m_installFolder);
    }
    void TearDown() override
    {
        ProgramFacts::reset();
        StartupSettings::resetPlaces();
        StartupSettings::setInitialValues();
    }

    void writeConfig(const QByteArray& content)
    {
        QFile file(m_installFolder + QStringLiteral("/config.ini"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
    }

    QTemporaryDir m_folder;
    QString m_installFolder;
    MessageBox::Script m_boxes;
    ProgramEnd::Observer m_end;
};

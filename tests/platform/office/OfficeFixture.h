#pragma once

#include "platform/office/SpreadsheetApp.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

// A desktop of its own for each test: workbooks go to a temporary folder and the opener only
// records them, so no spreadsheet program starts.
class OfficeFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        desktop = std::make_unique<SpreadsheetApp::Desktop>(folder.path(),
                                                            [this](const QString&) { return opens; });
    }

    void TearDown() override { desktop.reset(); }

    QStringList filesInFolder() const { return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden); }

    QTemporaryDir folder;
    bool opens = true;
    std::unique_ptr<SpreadsheetApp::Desktop> desktop;
};

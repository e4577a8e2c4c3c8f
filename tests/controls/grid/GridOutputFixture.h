#pragma once

#include "GridFixture.h"
#include "XlsxSheetReader.h"
#include "platform/office/SpreadsheetApp.h"
#include "platform/office/Workbook.h"

#include <QTemporaryDir>
#include <memory>

// A grid fixture with a desktop of its own: workbooks go to a temporary folder and the opener
// only records them, so no spreadsheet program starts. `Base` is the grid fixture beneath it.
template <typename Base> class WithTestDesktop : public Base
{
protected:
    void SetUp() override
    {
        Base::SetUp();
        ASSERT_TRUE(folder.isValid());
        desktop =
            std::make_unique<SpreadsheetApp::Desktop>(folder.path(), [](const QString&) { return true; });
    }

    void TearDown() override
    {
        desktop.reset();
        Base::TearDown();
    }

    // The sheet of the last workbook handed to the user.
    XlsxSheetReader lastExport() const
    {
        EXPECT_FALSE(desktop->opened().isEmpty());
        return XlsxSheetReader(desktop->opened().value(desktop->opened().size() - 1));
    }

    QTemporaryDir folder;
    std::unique_ptr<SpreadsheetApp::Desktop> desktop;
};

using GridOutputFixture = WithTestDesktop<GridFixture>;

// The catalogue as its users reach it: log in through the start-up window, click the catalogue's
// tab, ask for the list, choose a sample.

#include "../startup/StartupFixture.h"
#include "ScreenShot.h"
#include "TestDatabase.h"
#include "VobSampleProbe.h"
#include "catalogue/VobSample.h"
#include "controls/grid/KelColumn.h"
#include "controls/grid/KelCombobox.h"
#include "controls/grid/KelGrid.h"
#include "controls/toolbar/ToolbarControl.h"
#include "platform/flexgrid/FlexGrid.h"
#include "platform/ui/Twips.h"
#include "startup/QEL_Mgr.h"
#include "workspace/TabStrip.h"
#include "workspace/qel.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// One row of the test's table: name and language go into the login, flags and department are the
// rights expected after it, and letter serves only the names of the pictures.
struct DemoUser
{
    const char* name; // the configuration key the tester works under
    int language;     // the start-up window's language option: 0 English, 1 Dutch, 2 French
    const char* letter;
    int flags;
    int department;
};

class CatalogueInWorkspace : public StartupFixture
{
protected:
    void TearDown() override
    {
        // The window goes first, while its database and whatever the base class set up are still
        // there.
        m_window.reset();
        StartupFixture::TearDown();
    }

    void logInAs(const DemoUser& user)
    {
        // The previous user's window has to be gone before his database is replaced further down;
        // on the first login there is none and the reset does nothing.
        m_window.reset();
        // Each user logs in with the same database account. What tells them apart is the
        // configuration value, which names the key to work under, so it has to be in the database
        // before the window opens.
        TestDatabase::Options options;
        // Plain users and translators see the markets of the connection's login, here the test's.
        options.extraSql = {
            QStringLiteral("update Q_Config set cfg_value='tester\u00AE%1' where cfg_key='EXT_SMP_USERS'")
                .arg(QLatin1String(user.name)),
            QStringLiteral("insert into Security_Identity_LMK (Login_Name, LMK_code) values ('%1', 'FR')")
                .arg(TestDatabase::user())};
        m_database = std::make_unique<TestDatabase>(options);
        ASSERT_TRUE(m_database->isReady());
        // The server and database name are known only once the database is made, and they must be
        // in the file before the window loads.
        writeConfig("[CONNECTION]\nSERVER=" + m_database->server().toUtf8() +
                    "\nDB=" + m_database->database().toUtf8() + "\n[SETTINGS]\nAUTOUPGRADE=FALSE\n");
        m_window = std::make_unique<QEL_Mgr>();
        ASSERT_TRUE(m_window->Form_Load());
        m_window->show();
        QApplication::processEvents();
        m_window->lg(user.language)->click();
        // Typed keys are added to what the box already holds, so a name left there would spoil the
        // one typed.
        m_window->usr()->clear();
        QTest::keyClicks(m_window->usr(), TestDatabase::user());
        QTest::keyClicks(m_window->pwd(), TestDatabase::password());
        QTest::mouseClick(m_window->bt_connect(), Qt::LeftButton);
        QApplication::processEvents();
        ASSERT_TRUE(w().isVisibleTo(m_window.get()));
        // The size of a usual screen, which the workspace hands on to the catalogue.
        w().window()->resize(1320, 800);
        QApplication::processEvents();
    }

    // Both helpers go through m_window, which is null until logInAs has made it; call them afresh
    // after each login rather than keeping the reference.
    qel& w() { return *m_window->QEL1(); }
    VobSample& catalogue() { return *w().uc_sample(); }

    void clickCatalogueTab()
    {
        TabStrip* tabs = w().Main_tab();
        // The strip counts its keys from 1 but its rectangles from 0: a key found at i = 3 is
        // clicked at tabRect(2).
        for (int i = 1; i <= tabs->count(); ++i) {
            if (tabs->key(i) == QLatin1String("K_3")) {
                QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(i - 1).center());
                QApplication::processEvents();
                return;
            }
        }
        ADD_FAILURE() << "no catalogue tab";
    }

    // Grid rows start at 0 and lie one further down in the FlexGrid, so row 0 is clicked at
    // FlexGrid row 1. The middle of the cell is worked out in twips, then turned into the pixels
    // that mouse events need.
    void chooseRow(KelGrid* grid, int row)
    {
        FlexGrid* g = grid->Grid;
        const int col = grid->Columns(Value(1))->ColumnIndex;
        const QPoint at(Twips::toPixelsX(g->colPos(col) + g->colWidth(col) / 2),
                        Twips::toPixelsY(g->rowPos(row + 1) + g->rowHeight(row + 1) / 2));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, at);
        QApplication::processEvents();
    }

    std::unique_ptr<TestDatabase> m_database;
    std::unique_ptr<QEL_Mgr> m_window;
};

TEST_F(CatalogueInWorkspace, EachDemoUserReachesTheCatalogueAndSeesASample)
{
    // The rows cover administrator, stock manager, translator and plain user (flags 1, 4, 2, 0) in
    // that order; only the stock manager has a department, which decides the branch taken below.
    const DemoUser users[] = {
        {"SMP_USER_DEMO", 0, "E", 1, 0},
        {"SMP_USER_HKELLER", 1, "D", 4, 1},
        {"SMP_USER_LVERMEER", 1, "D", 2, 0},
        {"SMP_USER_PMARTIN", 2, "F", 0, 0},
    };
    for (const DemoUser& user : users) {
        SCOPED_TRACE(user.name);
        logInAs(user);
        clickCatalogueTab();
        ASSERT_TRUE(catalogue().isVisible());
        ASSERT_TRUE(catalogue().Initialized());
        EXPECT_TRUE(m_boxes.shown().empty()) << m_boxes.texts().join('|').toStdString();
        VobSampleProbe probe(catalogue());
        EXPECT_EQ(probe.rights().Flags, user.flags);
        EXPECT_EQ(probe.rights().Department, user.department);
        KelGrid* grid = probe.grid();
        // The list waits behind its reload picture; a stock manager's is kept to his department,
        // which the filter shows.
        ASSERT_TRUE(grid->reload_grid->isVisible());
        QTest::mouseClick(grid->reload_grid, Qt::LeftButton);
        QApplication::processEvents();
        const QString language = QLatin1String(user.letter);
        const QString listName =
            QStringLiteral("catalogue_list_%1_%2.png").arg(language, QString::number(user.flags));
        if (user.department == 0) {
            ASSERT_GT(grid->Rows(), 0);
            const QStringList cuts = saveScreenShot(w().window(), listName);
            EXPECT_TRUE(cuts.isEmpty()) << cuts.join('|').toStdString();
            // Choosing comes after the list's picture, because it leaves the list for the sample's
            // view.
            chooseRow(grid, 0);
            EXPECT_EQ(probe.state(), QStringLiteral("SampleDoc.View"));
            EXPECT_TRUE(probe.frame(1)->isVisible());
            EXPECT_FALSE(probe.sampleText()->text().isEmpty());
            const QStringList detailCuts = saveScreenShot(
                w().window(),
                QStringLiteral("catalogue_detail_%1_%2.png").arg(language, QString::number(user.flags)));
            EXPECT_TRUE(detailCuts.isEmpty()) << detailCuts.join('|').toStdString();
        } else {
            // Without a row the loop below would check nothing and still pass.
            ASSERT_GT(grid->Rows(), 0);
            for (int row = 0; row < grid->Rows(); ++row)
                EXPECT_FALSE(grid->Data(row, Value("QTY")).toText().isEmpty()) << row;
        }
        EXPECT_FALSE(m_end.asked());
    }
}

} // namespace

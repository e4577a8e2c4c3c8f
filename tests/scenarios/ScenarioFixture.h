#pragma once

#include "../controls/search/SearchFixture.h"
#include "../workspace/GridClicks.h"
#include "ScreenShot.h"
#include "StepClock.h"
#include "StoredRows.h"
#include "TestDatabase.h"
#include "controls/grid/KelGrid.h"
#include "platform/ui/InputBox.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ProgramEnd.h"
#include "platform/ui/ProgramFacts.h"
#include "platform/ui/Twips.h"
#include "startup/QEL_Mgr.h"
#include "startup/StartupSettings.h"
#include "workspace/PictureButton.h"
#include "workspace/TabStrip.h"
#include "workspace/qel.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

// A day at a site: the program installed in a folder of its own with its config.ini, a fresh demo
// database, and a user who starts the program, logs in and works on through the screens with the
// keyboard and the mouse. Message boxes are answered by `boxes`, modal windows by `modals`, input
// boxes by `inputs`; the program's end is observed; what was stored is read back by `stored`,
// through a connection of its own.
//
// The tester logs in and works as a demo user (EXT_SMP_USERS) holding every right on the workspace.
class ScenarioFixture : public ::testing::Test
{
protected:
    struct Site
    {
        QString program = QStringLiteral("qelmgr");
        QString effectiveUser = QStringLiteral("DEMO");
        bool autoUpdate = false;
        QStringList extraSql;
    };

    // The site a scenario runs at; a scenario with other needs gives its own.
    virtual Site site() const { return {}; }

    void SetUp() override { setUpSite(site()); }

    void setUpSite(const Site& site)
    {
        ASSERT_TRUE(m_folder.isValid());
        m_installFolder = QDir::cleanPath(m_folder.path());
        ProgramFacts::reset();
        ProgramFacts::setTitle(site.program);
        ProgramFacts::setExecutableName(site.program);
        ProgramFacts::setProgramFolder(m_installFolder);
        ProgramFacts::setCommandLine(QString());
        ProgramFacts::setVersion(1, 9, 0);
        StartupSettings::setInstallFolder(m_installFolder);
        QEL_Mgr::setProgramStarter([this](const QString& path) {
            m_started << path;
            return true;
        });

        TestDatabase::Options options;
        options.extraSql = QStringList{
            QStringLiteral(
                "update Q_Config set cfg_value='tester\u00AESMP_USER_%1' where cfg_key='EXT_SMP_USERS'")
                .arg(site.effectiveUser),
            QStringLiteral("insert into Security_Rights (Object_Name, Login_Name, Action) values "
                           "('QEL', 'TESTER', 'Insert'), ('QEL', 'TESTER', 'Update'), "
                           "('QEL', 'TESTER', 'Delete'), ('QEL', 'TESTER', 'Print')")};
        options.extraSql << site.extraSql;
        m_database = std::make_unique<TestDatabase>(options);
        ASSERT_TRUE(m_database->isReady());
        stored = std::make_unique<StoredRows>(*m_database);

        QFile config(m_installFolder + QStringLiteral("/config.ini"));
        ASSERT_TRUE(config.open(QIODevice::WriteOnly | QIODevice::Truncate));
        config.write("[CONNECTION]\nSERVER=" + m_database->server().toUtf8() +
                     "\nDB=" + m_database->database().toUtf8() +
                     "\n[SETTINGS]\nAUTOUPGRADE=" + (site.autoUpdate ? "TRUE" : "FALSE") + "\n");
    }

    void TearDown() override
    {
        m_window.reset();
        QEL_Mgr::setProgramStarter({});
        ProgramFacts::reset();
        StartupSettings::resetPlaces();
        StartupSettings::setInitialValues();
        EXPECT_EQ(modals.pending(), 0) << "windows the scenario expected did not come up";
    }

    // The user starts the program: the start-up window, its log-in frame showing.
    QEL_Mgr& startProgram()
    {
        StepClock::Step step("start the program");
        m_window = std::make_unique<QEL_Mgr>();
        EXPECT_TRUE(m_window->Form_Load());
        m_window->resize(Twips::toPixelsX(17220), Twips::toPixelsY(11115));
        m_window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
        return *m_window;
    }

    // Chooses the language (0 English, 1 Dutch, 2 French), types the log-in over whatever the
    // boxes hold and presses the connect button.
    void logIn(int language = 0, const QString& user = TestDatabase::user(),
               const QString& password = TestDatabase::password())
    {
        QEL_Mgr& w = *m_window;
        QRadioButton* option = w.lg(language);
        QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
        typeOver(w.usr(), user);
        typeOver(w.pwd(), password);
        StepClock::Step step("log in");
        QTest::mouseClick(w.bt_connect(), Qt::LeftButton);
        QApplication::processEvents();
    }
    // Logs in and expects the workspace.
    qel& logInToWorkspace(int language = 0)
    {
        logIn(language);
        EXPECT_TRUE(loggedIn()) << boxes.texts().join(QLatin1Char('|')).toStdString();
        return *m_window->QEL1();
    }
    bool loggedIn() const
    {
        return m_window && m_window->QEL1() && m_window->QEL1()->isVisibleTo(m_window.get());
    }

    static void typeOver(QLineEdit* box, const QString& text)
    {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, text);
    }
    static void click(QWidget* widget)
    {
        ASSERT_TRUE(widget);
        QTest::mouseClick(widget, Qt::LeftButton);
        QApplication::processEvents();
    }

    static void clickTab(TabStrip* tabs, int index)
    {
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index - 1).center());
        QApplication::processEvents();
    }
    // A tab of the workspace's main strip, by its key.
    void clickMainTab(const QString& key)
    {
        TabStrip* tabs = workspace().Main_tab();
        for (int i = 1; i <= tabs->count(); ++i) {
            if (tabs->key(i) == key)
                return clickTab(tabs, i);
        }
        ADD_FAILURE() << "no tab " << key.toStdString();
    }
    // A toolbar's button of a role; none while the role's button is hidden.
    static QWidget* toolbarButton(ToolbarControl* toolbar, const QString& role)
    {
        for (const auto& record : toolbar->mo_Buttons()->Items()) {
            if (record->Role() == role)
                return toolbar->toolbar->buttonByKey(record->Key());
        }
        ADD_FAILURE() << "no button of role " << role.toStdString();
        return nullptr;
    }

    static void clickCell(KelGrid* grid, int row, int col) { clickGridCell(grid, row, col); }
    static void doubleClickCell(KelGrid* grid, int row, int col) { doubleClickGridCell(grid, row, col); }
    static int rowOf(KelGrid* grid, const char* column, const QString& value)
    {
        for (int row = 0; row < grid->Rows(); ++row) {
            if (grid->Data(row, Value(column)).toText() == value)
                return row;
        }
        ADD_FAILURE() << "no row with " << column << " " << value.toStdString();
        return 0;
    }

    qel& workspace() { return *m_window->QEL1(); }
    QEL_Mgr& window() { return *m_window; }

    // The workspace's own log, oldest line first: text and application.
    QStringList workspaceLog() const
    {
        return stored->rows(QStringLiteral("SELECT log_txt, application FROM zlog ORDER BY log_code"));
    }

    // Saves a screenshot for review and reports texts its controls cut.
    void shoot(QWidget* widget, const QString& name)
    {
        QApplication::processEvents();
        const QStringList cut = saveScreenShot(widget, name);
        EXPECT_TRUE(cut.isEmpty()) << name.toStdString() << ": "
                                   << cut.join(QStringLiteral(", ")).toStdString();
    }

    QTemporaryDir m_folder;
    QString m_installFolder;
    std::unique_ptr<TestDatabase> m_database;
    std::unique_ptr<StoredRows> stored;
    QStringList m_started;
    MessageBox::Script boxes;
    InputBox::Script inputs;
    ModalScript modals;
    ProgramEnd::Observer end;
    std::unique_ptr<QEL_Mgr> m_window;
};

/*
 * Checks how the workspace turns the typed log-in name and two configuration values into the name
 * it works under, and how it reads its mode switch from text. Every name case gets its own
 * database and workspace; database, language, mode and log-in name are set before Load_Q_Com,
 * which resolves the name. A failed load shows as a false result, one box and one log-out signal.
 */
#include "workspace/qel.h"
#include "TestDatabase.h"
#include "platform/ui/MessageBox.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

struct NameCase
{
    const char* label;
    const char* users;
    bool useByQel;
    const char* typed;
    const char* effective; // empty: the set-up fails and logs out
};

// The effective user name over EXT_SMP_USERS and QELCODE, as the workspace resolves it at set-up.
TEST(qel, EffectiveUserNameFollowsTheConfiguration)
{
    // Entries are parted by ® followed by ©, and a name from its key by ® alone. In
    // "other®K_OTHER®©®©tester®K_TESTER" the second entry is therefore empty, and the load fails
    // there although the third entry would match.
    const NameCase cases[] = {
        {"no entry: QELCODE", "other\u00AEK_OTHER", true, "Tester", "shared"},
        {"entry matched without regard to case", "other\u00AEK_OTHER\u00AE\u00A9TESTER\u00AEK_TESTER", true,
         "tester", "Hanna"},
        {"entry naming an empty value: QELCODE", "tester\u00AEK_EMPTY", true, "tester", "shared"},
        {"no configuration mode: the log-in name", "tester\u00AEK_TESTER", false, "tester", "tester"},
        {"empty configuration: QELCODE", "", true, "tester", "shared"},
        {"empty entry before the match", "other\u00AEK_OTHER\u00AE\u00A9\u00AE\u00A9tester\u00AEK_TESTER",
         true, "tester", ""},
        {"matching entry without its key", "tester", true, "tester", ""},
    };
    for (const NameCase& c : cases) {
        TestDatabase::Options options;
        options.extraSql = {
            QStringLiteral("update Q_Config set cfg_value='shared' where cfg_key='QELCODE'"),
            QStringLiteral("update Q_Config set cfg_value='%1' where cfg_key='EXT_SMP_USERS'")
                .arg(QString::fromUtf8(c.users)),
            QStringLiteral("insert into Q_Config (cfg_key, cfg_value) values ('K_TESTER', 'Hanna'), "
                           "('K_OTHER', 'Otto'), ('K_EMPTY', '')"),
        };
        // The statements run on a database of the case's own, so no QELCODE or entry list carries
        // over to the next case.
        TestDatabase database(options);
        ASSERT_TRUE(database.isReady());
        MessageBox::Script boxes;
        qel workspace;
        QSignalSpy loggedOut(&workspace, &qel::LoggedOut);
        workspace.setDB(&database.db());
        workspace.setLanguage(QStringLiteral("E"));
        workspace.setUse_by_QEL(Value(c.useByQel ? "True" : "False"));
        workspace.setUser_info(QString::fromUtf8(c.typed));
        const bool loaded = workspace.Load_Q_Com();
        const QString effective = QString::fromUtf8(c.effective);
        EXPECT_EQ(loaded, !effective.isEmpty()) << c.label;
        if (loaded) {
            EXPECT_EQ(workspace.QEL_NANME(), effective) << c.label;
            EXPECT_TRUE(boxes.shown().empty()) << c.label;
            EXPECT_EQ(loggedOut.count(), 0) << c.label;
        } else {
            // An entry without a second field ends in error 9. It has to be reported in a single
            // box and followed by a single log-out.
            EXPECT_EQ(boxes.texts(),
                      QStringList{QStringLiteral("Following error occured: Unexpected Error 9 Subscript "
                                                 "out of range occured in function load_Q_com")})
                << c.label;
            EXPECT_EQ(loggedOut.count(), 1) << c.label;
        }
    }
}

TEST(qel, UseByQelTakesTheClassicTexts)
{
    qel workspace;
    workspace.setUse_by_QEL(Value("True"));
    EXPECT_TRUE(workspace.Use_by_QEL());
    workspace.setUse_by_QEL(Value("0"));
    EXPECT_FALSE(workspace.Use_by_QEL());
    // Numbers are read as well as words: 0 is false and -1 is true.
    workspace.setUse_by_QEL(Value("-1"));
    EXPECT_TRUE(workspace.Use_by_QEL());
}

} // namespace

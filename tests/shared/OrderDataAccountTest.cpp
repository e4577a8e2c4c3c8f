// The order-data account file: what its text gives, and which files are refused before a word of
// them is used. No refusal may carry the user name or the password.

#include "shared/OrderDataAccount.h"
#include "CaseLabel.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using State = OrderDataAccount::State;

// One account text and what parsing it must give. The user and password are UTF-8 and are compared
// exactly, so blanks count; for None and Refused both are the empty string.
struct TextCase
{
    const char* label;
    QByteArray text;
    State state;
    const char* user;
    const char* password;
};

class AccountText : public ::testing::TestWithParam<TextCase>
{
};

// A failed state check prints the reason the account gives. For a refused text the reason must be
// there, yet hold neither the user name nor the password.
TEST_P(AccountText, GivesTheAccountOrRefusesWithoutNamingIt)
{
    const TextCase& c = GetParam();
    const OrderDataAccount account = OrderDataAccount::parse(c.text);
    EXPECT_EQ(account.state(), c.state) << account.reason().toStdString();
    EXPECT_EQ(account.user(), QString::fromUtf8(c.user));
    EXPECT_EQ(account.password(), QString::fromUtf8(c.password));
    if (c.state == State::Refused) {
        EXPECT_FALSE(account.reason().isEmpty());
        EXPECT_FALSE(account.reason().contains(QLatin1String("s3cret")));
        EXPECT_FALSE(account.reason().contains(QLatin1String("clerk")));
    }
}

// In the second text the name loses its blanks and its case, the carriage return goes with the
// line end, but the blank after the equals sign stays: "  user = clerk" gives " clerk". An empty
// user with no password is None, while a password without a user is Refused.
INSTANTIATE_TEST_SUITE_P(
    OrderDataAccount, AccountText,
    ::testing::Values(
        TextCase{"user_and_password", "User=clerk\nPassword=s3cret\n", State::Read, "clerk", "s3cret"},
        TextCase{"names_without_case_and_blanks", "  user = clerk\r\nPASSWORD=s3cret\r\n", State::Read,
                 " clerk", "s3cret"},
        TextCase{"value_keeps_equals_and_blanks", "User=clerk\nPassword= a=b c \n", State::Read, "clerk",
                 " a=b c "},
        TextCase{"comments_and_empty_lines", "# account\n; note\n\nUser=clerk\n", State::Read, "clerk", ""},
        TextCase{"no_last_line_end", "User=clerk\nPassword=s3cret", State::Read, "clerk", "s3cret"},
        TextCase{"utf8_password", "User=clerk\nPassword=\xC3\xA9t\xC3\xA9\n", State::Read, "clerk",
                 "\xC3\xA9t\xC3\xA9"},
        TextCase{"empty_file", "", State::None, "", ""},
        TextCase{"empty_user", "User=\n", State::None, "", ""},
        TextCase{"password_without_user", "Password=s3cret\n", State::Refused, "", ""},
        TextCase{"line_without_equals", "User=clerk\ns3cret\n", State::Refused, "", ""},
        TextCase{"unknown_name", "User=clerk\nPasswort=s3cret\n", State::Refused, "", ""},
        TextCase{"name_twice", "User=clerk\nUser=clerk\nPassword=s3cret\n", State::Refused, "", ""},
        TextCase{"not_utf8", "User=clerk\nPassword=s3cret\xFF\n", State::Refused, "", ""}),
    CaseLabel());

// A file in a folder of the test's own, written with the given rights.
struct AccountFile
{
    QTemporaryDir dir;
    // Built from dir, so it must stay declared after it: members are initialised in the order of
    // their declaration.
    QString path = dir.filePath(QStringLiteral("account.conf"));

    // The rights are set with chmod after writing, so the umask has no say in them. A failed
    // ASSERT leaves only this function, not the test that called it.
    void write(const QByteArray& text, mode_t mode)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
        file.close();
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
    }
};

TEST(OrderDataAccount, AFileOnlyItsOwnerMayReadIsUsed)
{
    AccountFile file;
    file.write("User=clerk\nPassword=s3cret\n", 0600);
    const OrderDataAccount account = OrderDataAccount::read(file.path);
    ASSERT_EQ(account.state(), State::Read) << account.reason().toStdString();
    EXPECT_EQ(account.user(), QLatin1String("clerk"));
    EXPECT_EQ(account.password(), QLatin1String("s3cret"));

    // 0400 comes second because an ordinary user could not open a 0400 file again for writing.
    file.write("User=clerk\nPassword=s3cret\n", 0400);
    EXPECT_EQ(OrderDataAccount::read(file.path).state(), State::Read);
}

TEST(OrderDataAccount, AFileOthersHaveRightsToIsRefused)
{
    // Each mode gives the owner read and write and adds at least one right for group or others.
    // 0601 adds just the execute bit for others, and even that must refuse the file.
    for (const mode_t mode : {mode_t(0640), mode_t(0604), mode_t(0620), mode_t(0601), mode_t(0666)}) {
        // The trace shows the mode in decimal: 0640 appears as 416.
        SCOPED_TRACE(mode);
        AccountFile file;
        file.write("User=clerk\nPassword=s3cret\n", mode);
        const OrderDataAccount account = OrderDataAccount::read(file.path);
        EXPECT_EQ(account.state(), State::Refused);
        EXPECT_TRUE(account.password().isEmpty());
        EXPECT_TRUE(account.reason().contains(QLatin1String("chmod 600"))) << account.reason().toStdString();
        EXPECT_FALSE(account.reason().contains(QLatin1String("s3cret")));
    }
}

TEST(OrderDataAccount, NoFileIsNoAccountAndOtherKindsOfFileAreRefused)
{
    AccountFile file;
    // Nothing has been written yet, so the path names no file.
    EXPECT_EQ(OrderDataAccount::read(file.path).state(), State::None);
    EXPECT_EQ(OrderDataAccount::read(QString()).state(), State::None);

    // A folder, a pipe that nobody writes to (must not hold the caller), a file too large.
    ASSERT_TRUE(QDir(file.dir.path()).mkdir(QStringLiteral("folder")));
    const QString folder = file.dir.filePath(QStringLiteral("folder"));
    // With rights for the owner alone, the folder can be refused only for its kind, not for its
    // mode.
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0700), 0);
    EXPECT_EQ(OrderDataAccount::read(folder).state(), State::Refused);

    const QString pipe = file.dir.filePath(QStringLiteral("pipe"));
    // Opening a pipe for reading normally waits for a writer, so a plain open would hang the test
    // here.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const OrderDataAccount fromPipe = OrderDataAccount::read(pipe);
    EXPECT_EQ(fromPipe.state(), State::Refused);
    EXPECT_TRUE(fromPipe.reason().contains(QLatin1String("not a regular file")));

    // The filler sits in a comment line, so the text itself is valid and only its size can refuse
    // it: 13 bytes, MaxFileBytes and a line end make MaxFileBytes + 14.
    file.write("User=clerk\n# " + QByteArray(OrderDataAccount::MaxFileBytes, 'x') + "\n", 0600);
    EXPECT_EQ(OrderDataAccount::read(file.path).state(), State::Refused);

    // A file this user may not open is refused, not taken for a missing one.
    if (::geteuid() != 0) {
        // Root opens a file whatever its mode, so the check would fail for root. This write comes
        // last, as the file can't be opened again afterwards.
        file.write("User=clerk\n", 0000);
        EXPECT_EQ(OrderDataAccount::read(file.path).state(), State::Refused);
    }
}

TEST(OrderDataAccount, TheDefaultFileLiesUnderTheUsersConfigurationFolder)
{
    QTemporaryDir home;
    const QByteArray before = qgetenv("XDG_CONFIG_HOME");
    // The environment belongs to the whole process, so the old value is put back straight after
    // the call and before the check. A variable that was set but empty ends up unset.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path()));
    const QString path = OrderDataAccount::defaultPath();
    if (before.isEmpty())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", before);
    // The added slash keeps a sibling folder whose name merely starts the same from passing.
    EXPECT_TRUE(path.startsWith(home.path() + QLatin1Char('/'))) << path.toStdString();
}

} // namespace

#include "shared/IniFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class IniFilesTest : public ::testing::Test
{
protected:
    QString write(const QByteArray& content, const QString& name = QStringLiteral("config.ini"))
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        return path;
    }
    QByteArray read(const QString& path)
    {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }
    QStringList leftovers() { return QDir(m_dir.path()).entryList({QStringLiteral("Ini*")}, QDir::Files); }

    QTemporaryDir m_dir;
};

struct LookupCase
{
    const char* section;
    const char* key;
    const char* expected;
};

TEST_F(IniFilesTest, LookupsFollowTheFileFormat)
{
    const QByteArray content = "top=unnamed\r\n"
                               "[CONNECTION]\r\n"
                               "SERVER=demo\r\n"
                               "DB =\" spaced\"\r\n"
                               "USER=\"quoted\"\r\n"
                               "ONEQUOTE=\"\r\n"
                               "EMPTYQUOTES=\"\"\r\n"
                               "FORMULA=a=b=c\r\n"
                               "; a comment\r\n"
                               "NOEQUALS\r\n"
                               "SERVER=second\r\n"
                               "[Empty]\r\n"
                               "[connection]\r\n"
                               "LATER=x\r\n"
                               "[]\r\n"
                               "nameless=y\r\n";
    IniFiles ini;
    ini.setFileName(write(content));
    ASSERT_TRUE(ini.OpenFile());
    const LookupCase cases[] = {
        {"connection", "server", "demo"},  // case of section and key does not matter; the first key counts
        {"CONNECTION", "DB ", " spaced"},  // blanks around "=" belong to key and value
        {"CONNECTION", "DB", ""},          // the key without its blank is another key
        {"CONNECTION", "USER", "quoted"},  // quotes are removed
        {"CONNECTION", "ONEQUOTE", "\""},  // a single quote stays
        {"CONNECTION", "EMPTYQUOTES", ""}, // an empty pair gives empty text
        {"CONNECTION", "FORMULA", "a=b=c"},
        {"CONNECTION", "NOEQUALS", ""},
        {"CONNECTION", "MISSING", ""},
        {"CONNECTION", "LATER", ""}, // the second section of that name is never searched
        {"Empty", "anything", ""},
        {"", "top", "unnamed"},
        {"", "nameless", ""}, // the empty header starts a new section; the unnamed one comes first
        {"SETTINGS", "AUTOUPGRADE", ""},
    };
    for (const LookupCase& c : cases)
        EXPECT_EQ(ini.GetValue(QString::fromUtf8(c.section), QString::fromUtf8(c.key)),
                  QString::fromUtf8(c.expected))
            << c.section << "/" << c.key;
}

struct EndingCase
{
    const char* name;
    QByteArray content;
};

// Files written on Linux end their lines with LF alone; they must not read as one long line.
TEST_F(IniFilesTest, LinesEndAtCrLfCrOrLf)
{
    const EndingCase cases[] = {
        {"CR LF", "[CONNECTION]\r\nSERVER=a\r\nDB=b\r\n"},
        {"LF", "[CONNECTION]\nSERVER=a\nDB=b\n"},
        {"CR", "[CONNECTION]\rSERVER=a\rDB=b"},
        {"mixed", "[CONNECTION]\nSERVER=a\r\nDB=b"},
    };
    for (const EndingCase& c : cases) {
        IniFiles ini;
        ini.setFileName(write(c.content));
        ASSERT_TRUE(ini.OpenFile()) << c.name;
        EXPECT_EQ(ini.GetValue(QStringLiteral("CONNECTION"), QStringLiteral("SERVER")), QStringLiteral("a"))
            << c.name;
        EXPECT_EQ(ini.GetValue(QStringLiteral("CONNECTION"), QStringLiteral("DB")), QStringLiteral("b"))
            << c.name;
    }
}

TEST_F(IniFilesTest, MissingFileOrNameReadsNothing)
{
    IniFiles ini;
    EXPECT_FALSE(ini.OpenFile());
    EXPECT_FALSE(ini.SaveFile());
    ini.setFileName(m_dir.filePath(QStringLiteral("absent.ini")));
    EXPECT_FALSE(ini.OpenFile());
    EXPECT_EQ(ini.GetValue(QString(), QString()), QString());
}

TEST_F(IniFilesTest, SaveKeepsCommentsAndOrderAndDropsEmptySections)
{
    const QString path = write("; head comment\n"
                               "\n"
                               "[CONNECTION]\n"
                               "SERVER=\"demo\"\n"
                               "plain line\n"
                               "[NOTHING]\n"
                               "[]\n"
                               "orphan=1\n"
                               "[CONNECTION]\n"
                               "SERVER=two\n");
    IniFiles ini;
    ini.setFileName(path);
    ASSERT_TRUE(ini.OpenFile());
    EXPECT_TRUE(ini.SetValue(QStringLiteral("connection"), QStringLiteral("server"), QStringLiteral("prod")));
    EXPECT_TRUE(
        ini.SetValue(QStringLiteral("CONNECTION"), QStringLiteral("plain line"), QStringLiteral("kept")));
    EXPECT_FALSE(ini.SetValue(QStringLiteral("CONNECTION"), QStringLiteral("USER"), QStringLiteral("u")));
    EXPECT_FALSE(
        ini.SetValue(QStringLiteral("SETTINGS"), QStringLiteral("AUTOUPGRADE"), QStringLiteral("TRUE")));
    ASSERT_TRUE(ini.SaveFile());
    EXPECT_EQ(read(path), QByteArray("; head comment\r\n"
                                     "\r\n"
                                     "[CONNECTION]\r\n"
                                     "SERVER=prod\r\n"
                                     "plain linekept\r\n" // no "=" was read, none is written
                                     "USER=u\r\n"
                                     "orphan=1\r\n"
                                     "[CONNECTION]\r\n"
                                     "SERVER=two\r\n"
                                     "[SETTINGS]\r\n"
                                     "AUTOUPGRADE=TRUE\r\n"));
    EXPECT_TRUE(leftovers().isEmpty());
    EXPECT_TRUE(ini.CloseFile());
}

TEST_F(IniFilesTest, QuotesRemovedOnReadingAreNotWrittenBack)
{
    const QString path = write("[A]\nK=\"v\"\n");
    IniFiles ini;
    ini.setFileName(path);
    ASSERT_TRUE(ini.OpenFile());
    ASSERT_TRUE(ini.SaveFile());
    EXPECT_EQ(read(path), QByteArray("[A]\r\nK=v\r\n"));
}

TEST_F(IniFilesTest, SecondOpenAppendsTheSectionsAgain)
{
    IniFiles ini;
    ini.setFileName(write("[A]\nK=1\n"));
    ASSERT_TRUE(ini.OpenFile());
    ASSERT_TRUE(ini.OpenFile());
    ASSERT_TRUE(ini.SaveFile());
    EXPECT_EQ(read(ini.FileName()), QByteArray("[A]\r\nK=1\r\n[A]\r\nK=1\r\n"));
}

TEST_F(IniFilesTest, EncodedLinesRoundTrip)
{
    // "[A]" and "K=é" as three-digit codes.
    const QString path = write("091065093\r\n075061195169\r\n");
    IniFiles ini;
    ini.setIsCrypted(true);
    ini.setFileName(path);
    ASSERT_TRUE(ini.OpenFile());
    EXPECT_EQ(ini.GetValue(QStringLiteral("a"), QStringLiteral("k")), QStringLiteral("é"));
    ini.SetValue(QStringLiteral("a"), QStringLiteral("k"), QStringLiteral("A9"));
    ASSERT_TRUE(ini.SaveFile());
    EXPECT_EQ(read(path), QByteArray("091065093\r\n075061065057\r\n"));
}

TEST_F(IniFilesTest, SingleByteFileKeepsItsBytes)
{
    // Not UTF-8: read and written byte for byte.
    const QString path = write("[A]\nK=caf\xe9\n");
    IniFiles ini;
    ini.setFileName(path);
    ASSERT_TRUE(ini.OpenFile());
    EXPECT_EQ(ini.GetValue(QStringLiteral("A"), QStringLiteral("K")), QStringLiteral("café"));
    ASSERT_TRUE(ini.SaveFile());
    EXPECT_EQ(read(path), QByteArray("[A]\r\nK=caf\xe9\r\n"));
}

TEST_F(IniFilesTest, FailedCopyLeavesTheFileAndTheTemporary)
{
    const QString path = write("[A]\nK=1\n");
    IniFiles ini;
    ini.setFileName(path);
    ASSERT_TRUE(ini.OpenFile());
    ini.SetValue(QStringLiteral("A"), QStringLiteral("K"), QStringLiteral("2"));
    // A folder where the file was: the copy over it fails.
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QDir().mkdir(path));
    EXPECT_FALSE(ini.SaveFile());
    EXPECT_EQ(leftovers().size(), 1);
}

} // namespace

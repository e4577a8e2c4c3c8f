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
                                     "plain line=kept\r\n" // the value given to a bare line reads back
                                     "USER=u\r\n"
                                     "orphan=1\r\n"
                                     "[CONNECTION]\r\n"
                                     "SERVER=two\r\n"
                                     "[SETTINGS]\r\n"
                                     "AUTOUPGRADE=TRUE\r\n"));
    EXPECT_TRUE(leftovers().isEmpty());
    EXPECT_TRUE(ini.CloseFile());
}

// A bare line (a comment, a key without "=") that is given a value gets its "=": written without
// one, the value would read back as part of the key and be lost.
TEST_F(IniFilesTest, ValueGivenToABareLineReadsBack)
{
    const QString path = write("[A]\nFLAG\n");
    IniFiles ini;
    ini.setFileName(path);
    ASSERT_TRUE(ini.OpenFile());
    EXPECT_TRUE(ini.SetValue(QStringLiteral("a"), QStringLiteral("flag"), QStringLiteral("on")));
    EXPECT_EQ(ini.GetValue(QStringLiteral("A"), QStringLiteral("FLAG")), QStringLiteral("on"));
    ASSERT_TRUE(ini.SaveFile());
    EXPECT_EQ(read(path), QByteArray("[A]\r\nFLAG=on\r\n"));
    IniFiles again;
    again.setFileName(path);
    ASSERT_TRUE(again.OpenFile());
    EXPECT_EQ(again.GetValue(QStringLiteral("A"), QStringLiteral("FLAG")), QStringLiteral("on"));
}

TEST_F(IniFilesTest, SaveKeepsTheModeOfTheFile)
{
    const QString path = write("[A]\nK=1\n");
    const QFile::Permissions mode =
        QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
    ASSERT_TRUE(QFile::setPermissions(path, mode));
    IniFiles ini;
    ini.setFileName(path);
    ASSERT_TRUE(ini.OpenFile());
    ini.SetValue(QStringLiteral("A"), QStringLiteral("K"), QStringLiteral("2"));
    ASSERT_TRUE(ini.SaveFile());
    EXPECT_EQ(read(path), QByteArray("[A]\r\nK=2\r\n"));
    EXPECT_EQ(QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser), mode);
    EXPECT_TRUE(leftovers().isEmpty());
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
    // "[A]" and "K=é€" as the three-digit codes of their characters in code page 1252.
    const QString path = write("091065093\r\n075061233128\r\n");
    IniFiles ini;
    ini.setIsCrypted(true);
    ini.setFileName(path);
    ASSERT_TRUE(ini.OpenFile());
    EXPECT_EQ(ini.GetValue(QStringLiteral("a"), QStringLiteral("k")), QString::fromUtf8("\u00e9\u20ac"));
    ini.SetValue(QStringLiteral("a"), QStringLiteral("k"), QString::fromUtf8("\u00c9\u2122 9"));
    ASSERT_TRUE(ini.SaveFile());
    EXPECT_EQ(read(path), QByteArray("091065093\r\n075061201153032057\r\n"));
}

TEST_F(IniFilesTest, EncodedLinesRefuseWhatTheyCannotCarry)
{
    const QByteArray content = "091065093\r\n075061049\r\n";
    const QString path = write(content);
    IniFiles ini;
    ini.setIsCrypted(true);
    ini.setFileName(path);
    ASSERT_TRUE(ini.OpenFile());
    // A character without a code in the ANSI code page: the save fails and changes nothing.
    ini.SetValue(QStringLiteral("A"), QStringLiteral("K"), QString::fromUtf8("\u0416"));
    EXPECT_FALSE(ini.SaveFile());
    EXPECT_EQ(read(path), content);
    EXPECT_TRUE(leftovers().isEmpty());

    // Groups that are no code stop the reading there.
    const char* broken[] = {"091065093\r\n07506104x\r\n", "091065093\r\n075061256\r\n"};
    for (const char* text : broken) {
        IniFiles bad;
        bad.setIsCrypted(true);
        bad.setFileName(write(text, QStringLiteral("bad.ini")));
        EXPECT_FALSE(bad.OpenFile()) << text;
        EXPECT_EQ(bad.GetValue(QStringLiteral("A"), QStringLiteral("K")), QString()) << text;
    }
}

TEST_F(IniFilesTest, SingleByteFileKeepsItsBytes)
{
    // Not UTF-8: read as code page 1252 and written back byte for byte.
    const QByteArray content = "[A]\r\nK=caf\xe9\r\nE=\x80\x82\x9f\x81\r\n";
    const QString path = write(content);
    IniFiles ini;
    ini.setFileName(path);
    ASSERT_TRUE(ini.OpenFile());
    EXPECT_EQ(ini.GetValue(QStringLiteral("A"), QStringLiteral("K")), QString::fromUtf8("caf\u00e9"));
    EXPECT_EQ(ini.GetValue(QStringLiteral("A"), QStringLiteral("E")),
              QString::fromUtf8("\u20ac\u201a\u0178") + QChar(0x81));
    ASSERT_TRUE(ini.SaveFile());
    EXPECT_EQ(read(path), content);
}

// What a save writes reads back, by a fresh object, as the text the object held:
// a single-byte file keeps its code page while that holds, and is written as UTF-8 otherwise.
TEST_F(IniFilesTest, SavedFileReadsBackAsItWasHeld)
{
    struct Case
    {
        const char* name;
        QByteArray content;
        const char* key;   // the key changed before the save
        const char* value; // its new value
        QByteArray saved;  // the file after the save
    };
    const Case cases[] = {
        {"a character code page 1252 lacks", "[A]\nK=caf\xe9\nM=\x80\n", "N", "\u0416",
         "[A]\r\nK=caf\xc3\xa9\r\nM=\xe2\x82\xac\r\nN=\xd0\x96\r\n"},
        // Its only byte that is no UTF-8 goes: the bytes C3 A9 would then read as one "é".
        {"a mixed file", "[A]\nK=caf\xe9\nM=\xc3\xa9\n", "K", "cafe",
         "[A]\r\nK=cafe\r\nM=\xc3\x83\xc2\xa9\r\n"},
        {"a single-byte file that stays so", "[A]\nK=caf\xe9\nM=\xc3\xa9\n", "M", "x",
         "[A]\r\nK=caf\xe9\r\nM=x\r\n"},
        {"a UTF-8 file", "[A]\nK=caf\xc3\xa9\n", "N", "\u0416", "[A]\r\nK=caf\xc3\xa9\r\nN=\xd0\x96\r\n"},
    };
    for (const Case& c : cases) {
        const QString path = write(c.content);
        IniFiles ini;
        ini.setFileName(path);
        ASSERT_TRUE(ini.OpenFile()) << c.name;
        const QString k = ini.GetValue(QStringLiteral("A"), QStringLiteral("K"));
        const QString m = ini.GetValue(QStringLiteral("A"), QStringLiteral("M"));
        ini.SetValue(QStringLiteral("A"), QString::fromUtf8(c.key), QString::fromUtf8(c.value));
        const QString n = ini.GetValue(QStringLiteral("A"), QStringLiteral("N"));
        ASSERT_TRUE(ini.SaveFile()) << c.name;
        EXPECT_EQ(read(path), c.saved) << c.name;

        IniFiles fresh;
        fresh.setFileName(path);
        ASSERT_TRUE(fresh.OpenFile()) << c.name;
        if (QByteArray(c.key) != "K") {
            EXPECT_EQ(fresh.GetValue(QStringLiteral("A"), QStringLiteral("K")), k) << c.name;
        }
        if (QByteArray(c.key) != "M") {
            EXPECT_EQ(fresh.GetValue(QStringLiteral("A"), QStringLiteral("M")), m) << c.name;
        }
        EXPECT_EQ(fresh.GetValue(QStringLiteral("A"), QString::fromUtf8(c.key)), QString::fromUtf8(c.value))
            << c.name;
        EXPECT_EQ(fresh.GetValue(QStringLiteral("A"), QStringLiteral("N")), n) << c.name;
    }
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

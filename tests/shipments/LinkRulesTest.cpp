// The rules of linked files apart from the panel: what a mail's header gives, the type a file is
// stored under, the name it is opened under, and the values a cached copy carries.
#include "platform/error/KelError.h"
#include "platform/office/FileStreams.h"
#include "shipments/EmlReader.h"
#include "shipments/LinkFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimeZone>
#include <gtest/gtest.h>
#include <sys/xattr.h>

namespace {

// The owner's, the group's and the others' permissions, without the user's view of them.
constexpr int PermissionBits = 0x7000 | 0x0070 | 0x0007;

// Expected dates are written in UTC and turned into local time. Two QDateTime values are equal
// when they mean the same instant, so the cases hold in whatever time zone the test runs.
QDateTime utc(int y, int mo, int d, int h, int mi, int s = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), QTimeZone::utc()).toLocalTime();
}

// A mail's text and the fields expected from it. A default-made date stands for a mail that gives
// no readable one.
struct MailCase
{
    const char* label;
    const char* text;
    // False where the text doesn't start with a header; the other fields are then expected empty.
    bool isMail;
    const char* subject;
    const char* to;
    // Equals the address when the sender gives no name of its own, and is empty when there is no
    // sender line.
    const char* senderName;
    const char* senderAddress;
    QDateTime date;
};

TEST(EmlReader, TheHeaderGivesTheLinksFields)
{
    // Zones are subtracted to reach UTC: 10:15 at +0100 is 09:15, and 23:30:05 at -0500 on 3 June
    // is 04:30:05 on 4 June. A folded line joins the one before with a single blank, whether a tab
    // or two blanks begin it. The first empty line ends the header, so a subject in the body is
    // not taken.
    const MailCase cases[] = {
        {"plain, zone +0100",
         "From: Anna Berg <anna@example.com>\r\nTo: dc@example.com\r\nSubject: Pallets\r\n"
         "Date: Tue, 4 Jun 2024 10:15:00 +0100\r\n\r\nbody\r\n",
         true, "Pallets", "dc@example.com", "Anna Berg", "anna@example.com", utc(2024, 6, 4, 9, 15)},
        {"zone -0500 and a weekday", "From: a@example.com\nDate: Mon, 3 Jun 2024 23:30:05 -0500\n\n", true,
         "", "", "a@example.com", "a@example.com", utc(2024, 6, 4, 4, 30, 5)},
        {"folded subject, its tab one blank",
         "Subject: Waiting time\r\n\tat the customer\r\n  and more\r\nFrom: x@example.com\r\n\r\n",
         true,
         "Waiting time at the customer and more",
         "",
         "x@example.com",
         "x@example.com",
         {}},
        {"field names without regard to case",
         "SUBJECT: Upper\nfrom: Low <low@example.com>\nTO: t@example.com\ndate: 4 Jun 2024 08:00 +0000\n\n",
         true, "Upper", "t@example.com", "Low", "low@example.com", utc(2024, 6, 4, 8, 0)},
        {"encoded words",
         "From: =?UTF-8?Q?J=C3=BCrgen_M=C3=BCller?= <jm@example.de>\nSubject: =?ISO-8859-1?Q?Pr=E9paration?= "
         "pour "
         "=?UTF-8?B?ZMOpasOg?=\n\n",
         true,
         "Préparation pour déjà",
         "",
         "Jürgen Müller",
         "jm@example.de",
         {}},
        {"a body line is no header field",
         "From: a@example.com\nSubject: Real\n\nSubject: from the body\nTo: nobody@example.com\n",
         true,
         "Real",
         "",
         "a@example.com",
         "a@example.com",
         {}},
        {"a field on the last line is taken",
         "From: a@example.com\nSubject: Last",
         true,
         "Last",
         "",
         "a@example.com",
         "a@example.com",
         {}},
        {"two recipients and a quoted name",
         "To: b@example.com, \"Berg, Anna\" <anna@example.com>\nFrom: \"Berg, Anna\" <anna@example.com>\n\n",
         true,
         "",
         "b@example.com, \"Berg, Anna\" <anna@example.com>",
         "Berg, Anna",
         "anna@example.com",
         {}},
        {"a field given twice keeps the first",
         "Subject: First\nSubject: Second\n\n",
         true,
         "First",
         "",
         "",
         "",
         {}},
        {"unreadable date", "Subject: x\nDate: sometime next week\n\n", true, "x", "", "", "", {}},
        {"no header at all", "Dear customer,\nSubject: this is a letter\n", false, "", "", "", "", {}},
        {"empty", "", false, "", "", "", "", {}},
        {"a first line folded", " Subject: x\n\n", false, "", "", "", "", {}},
    };
    for (const MailCase& c : cases) {
        const EmlReader::Info info = EmlReader::read(QByteArray(c.text));
        EXPECT_EQ(info.isMail, c.isMail) << c.label;
        // The expected texts are UTF-8, which matters for the encoded words: "Préparation" arrives
        // as ISO-8859-1 and "déjà" as base64.
        EXPECT_EQ(info.subject, QString::fromUtf8(c.subject)) << c.label;
        EXPECT_EQ(info.to, QString::fromUtf8(c.to)) << c.label;
        EXPECT_EQ(info.senderName, QString::fromUtf8(c.senderName)) << c.label;
        EXPECT_EQ(info.senderAddress, QString::fromUtf8(c.senderAddress)) << c.label;
        EXPECT_EQ(info.creationTime, c.date) << c.label;
    }
}

// Asked directly, the date reader raises an error. Read as part of a mail, the same kind of text
// only leaves the date empty, as the case "unreadable date" above expects.
TEST(EmlReader, AnUnreadableDateRaisesFive)
{
    for (const char* text : {"", "next week", "32 Foo 2024 99:99"}) {
        try {
            EmlReader::DateFromString(QString::fromUtf8(text));
            // Reached only when nothing was thrown. It records the failure and lets the loop go on
            // to the other texts.
            ADD_FAILURE() << "no error for " << text;
        } catch (const KelError& e) {
            EXPECT_EQ(e.number(), EmlReader::DateUnreadable) << text;
            EXPECT_EQ(e.description(), QStringLiteral("DateFromString: DISP_E_TYPEMISMATCH")) << text;
        }
    }
}

TEST(EmlReader, AttachmentsAreThePartsGivenAsAttachments)
{
    // Three parts, of which two carry "Content-Disposition: attachment". The plain text part has
    // no such line and doesn't count, so the result is 2.
    const QByteArray twoFiles =
        "From: a@example.com\r\nSubject: Documents\r\nMIME-Version: 1.0\r\n"
        "Content-Type: multipart/mixed; boundary=\"b1\"\r\n\r\n"
        "--b1\r\nContent-Type: text/plain\r\n\r\nSee the two files.\r\n"
        "--b1\r\nContent-Type: application/pdf\r\nContent-Disposition: attachment; filename=\"cmr.pdf\"\r\n"
        "Content-Transfer-Encoding: base64\r\n\r\nJVBERi0=\r\n"
        "--b1\r\nContent-Type: image/png\r\nContent-Disposition: attachment; filename=\"dock.png\"\r\n"
        "Content-Transfer-Encoding: base64\r\n\r\niVBORw0=\r\n--b1--\r\n";
    EXPECT_EQ(EmlReader::countAttachments(twoFiles), 2);
    EXPECT_EQ(EmlReader::countAttachments("From: a@example.com\r\nSubject: none\r\n\r\ntext\r\n"), 0);
    EXPECT_EQ(EmlReader::countAttachments("no mail at all"), 0);
}

// The extension is expected as written in the name, the type as it is stored: upper case, at most
// three letters, and DAT where there is no extension.
struct TypeCase
{
    const char* name;
    const char* extension;
    const char* type;
};

TEST(LinkFiles, TheTypeComesFromTheFileNameOnly)
{
    // "xlsx" is cut to XLS and "jpeg" to JPE, while "gz" stays GZ. A dot counts only within the
    // last part of the path, and neither at its start nor at its end, so "dc.v2/notes", ".profile"
    // and "trailing." have no extension.
    const TypeCase cases[] = {
        {"/home/dc/report.xlsx", "xlsx", "XLS"},
        {"mail.EML", "EML", "EML"},
        {"/home/dc.v2/notes", "", "DAT"},
        {"/tmp/.profile", "", "DAT"},
        {"trailing.", "", "DAT"},
        {"archive.tar.gz", "gz", "GZ"},
        {"/data/scan.jpeg", "jpeg", "JPE"},
    };
    for (const TypeCase& c : cases) {
        EXPECT_EQ(LinkFiles::extensionOf(QString::fromUtf8(c.name)), QString::fromUtf8(c.extension))
            << c.name;
        EXPECT_EQ(LinkFiles::typeOf(QString::fromUtf8(c.name)), QString::fromUtf8(c.type)) << c.name;
    }
    // Case doesn't matter, but the whole extension does: "emlx" is no mail although its first
    // three letters are the same.
    EXPECT_TRUE(LinkFiles::isMailFile(QStringLiteral("a.Eml")));
    EXPECT_FALSE(LinkFiles::isMailFile(QStringLiteral("a.emlx")));
}

// A stored type and extension, and the file name they lead to for the number 7.
struct OpenCase
{
    const char* type;
    const char* extension;
    const char* fileName;
    // False goes with the name ending in .dat, used for a type that is not among the known ones.
    bool known;
};

TEST(LinkFiles, AFileOpensUnderAKnownExtensionOnly)
{
    // The stored extension is used only when it fits the type: "xlsx" fits XLS and is kept, while
    // "pdf" under TXT gives way to .txt. An address in its place, as with EML, or trailing text as
    // in "xls; rm -rf ~" leaves just the type's own extension. With an unknown type such as SH the
    // extension doesn't help, and the name ends in .dat.
    const OpenCase cases[] = {
        {"EML", "dc@example.com", "File_7.eml", true},
        {"XLS", "xlsx", "File_7.xlsx", true},
        {"XLS", "xls", "File_7.xls", true},
        {"JPE", "jpeg", "File_7.jpeg", true},
        {"PDF", "PDF", "File_7.pdf", true},
        {"TXT", "pdf", "File_7.txt", true},
        {"SH", "sh", "File_7.dat", false},
        {"DES", "desktop", "File_7.dat", false},
        {"DAT", "", "File_7.dat", false},
        {"XLS", "xls; rm -rf ~", "File_7.xls", true},
        {"..", "../../bin/x", "File_7.dat", false},
    };
    for (const OpenCase& c : cases) {
        const LinkFiles::OpenName name =
            LinkFiles::openName(7, QString::fromUtf8(c.type), QString::fromUtf8(c.extension));
        EXPECT_EQ(name.fileName, QString::fromUtf8(c.fileName)) << c.type << " " << c.extension;
        EXPECT_EQ(name.known, c.known) << c.type << " " << c.extension;
    }
}

TEST(LinkFiles, FoldersAreTheOwnersOnly)
{
    QTemporaryDir scratch;
    // Neither "a" nor "a/b" exists yet, so the call has to create the path in between as well.
    const QString folder = scratch.filePath(QStringLiteral("a/b"));
    ASSERT_TRUE(LinkFiles::makePrivateFolder(folder));
    EXPECT_EQ(QFileInfo(folder).permissions() & PermissionBits,
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(LinkFiles::mailFileName(42), QStringLiteral("DC_Email_42.eml"));
}

// A cached copy carries its values as user attributes, or in its side store where the volume
// refuses attributes; both roads read the same and both go with the copy.
TEST(FileStreams, ValuesTravelWithTheFile)
{
    for (const bool refused : {false, true}) {
        // Attributes are refused for as long as this object lives, that is, for one pass of the
        // loop. Empty in the first pass, it leaves the real attributes in use.
        const std::optional<FileStreams::AttributesRefused> noAttributes =
            refused ? std::make_optional<FileStreams::AttributesRefused>() : std::nullopt;
        const char* label = refused ? "side store" : "attributes";
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("4711.EML"));
        // Writing a value must not create the file: the copy comes first and its values after.
        EXPECT_FALSE(FileStreams::write(path, QStringLiteral("EML_Subject"), QStringLiteral("x")))
            << label << ": no file, no value";
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.close();
        EXPECT_TRUE(FileStreams::canKeep(path)) << label;
        // The characters beyond ASCII check that the text survives its way into bytes and back on
        // both roads.
        const QString subject = QStringLiteral("Wartezeit \u00FCber 2 h \u20AC");
        EXPECT_TRUE(FileStreams::write(path, QStringLiteral("EML_Subject"), subject)) << label;
        // An empty value is still a value: it reads back as an empty string below, while
        // EML_SenderName, never written, reads as nullopt.
        EXPECT_TRUE(FileStreams::write(path, QStringLiteral("EML_To"), QString())) << label;
        EXPECT_TRUE(FileStreams::write(path, QStringLiteral("DC_EML_ID"), QStringLiteral("1"))) << label;
        // The second write replaces the first and leaves no rest of it; the attribute's length of
        // 2 further down confirms this.
        EXPECT_TRUE(FileStreams::write(path, QStringLiteral("DC_EML_ID"), QStringLiteral("12"))) << label;
        EXPECT_EQ(FileStreams::read(path, QStringLiteral("EML_Subject")), subject) << label;
        EXPECT_EQ(FileStreams::read(path, QStringLiteral("EML_To")), QString()) << label;
        EXPECT_EQ(FileStreams::read(path, QStringLiteral("DC_EML_ID")), QStringLiteral("12")) << label;
        EXPECT_EQ(FileStreams::read(path, QStringLiteral("EML_SenderName")), std::nullopt) << label;
        const QString side = FileStreams::sideStorePath(path);
        // The side store appears only when attributes are refused, so an ordinary copy has no
        // second file beside it.
        EXPECT_EQ(QFileInfo::exists(side), refused) << label;
        if (refused) {
            EXPECT_TRUE(QFileInfo(side).isHidden());
            EXPECT_EQ(QFileInfo(side).permissions() & PermissionBits,
                      QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        } else {
            // getxattr returns the length and adds no closing zero. The zero-filled buffer
            // supplies it, so "12" can be compared as a string.
            char value[8] = {};
            EXPECT_EQ(getxattr(QFile::encodeName(path).constData(), "user.DC_EML_ID", value, sizeof value),
                      2);
            EXPECT_STREQ(value, "12");
        }
        // One call removes the copy and its side store. Were the store left behind, a later copy
        // of the same name could pick up old values.
        EXPECT_TRUE(FileStreams::remove(path)) << label;
        EXPECT_FALSE(QFileInfo::exists(path)) << label;
        EXPECT_FALSE(QFileInfo::exists(side)) << label;
        EXPECT_EQ(FileStreams::read(path, QStringLiteral("EML_Subject")), std::nullopt) << label;
    }
}

// A value larger than the volume keeps among a file's attributes goes to the side store.
TEST(FileStreams, AValueTooLargeForTheAttributesGoesBeside)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("1.TXT"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // Linux takes at most 65536 bytes in one attribute value, so 200000 characters don't fit
    // whatever the file system. The caller sees no difference: write succeeds and read gives the
    // whole text back.
    const QString large(200000, QLatin1Char('s'));
    ASSERT_TRUE(FileStreams::write(path, QStringLiteral("EML_Subject"), large));
    EXPECT_EQ(FileStreams::read(path, QStringLiteral("EML_Subject")), large);
}

} // namespace

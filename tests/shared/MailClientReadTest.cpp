/*
 * Checks how the mail client reads stored mails into its list and what may be done with them
 * afterwards. A test puts rows into the demo database, selects a mailbox and calls ReadEmails;
 * later calls address mails by their place in that list, so the mailbox and the read must come
 * first. The tests then follow application statuses back into the table and attachments out into
 * folders. Refused calls are checked for number, text and source, and for leaving rows and files
 * as they were.
 */
#include "MailClientFixture.h"

#include "platform/db/FaultInjectingEngine.h"
#include "platform/error/KelError.h"

#include "TestHelpers.h"

namespace {

// The sign that separates the steps in an error's source, outermost method first, as in
// "MailHelper::SendEmail", the sign, "SendEmail".
const QString Chain = QStringLiteral("\u00AE");

// An incoming mail of the blobs mailbox (10) with a subject, an application status and a content.
void incoming(KelDb& db, int code, const QString& appStatus, const QString& html = QString())
{
    // The code is also put into the subject, so mail 101 is called "Mail 101". An empty status
    // becomes Null rather than an empty text. Values go between quotes unescaped, so callers must
    // pass none with a quote in it. A failed assertion leaves this helper only; the calling test
    // runs on.
    ASSERT_TRUE(
        db.ExecuteSQL(QStringLiteral("EXEC EML_Mail_ins %1, 10, 'I', 'N', 'D', NULL, 'Mail %1', '', %2, "
                                     "'2024-03-01 08:00:00', NULL, NULL, 1")
                          .arg(code)
                          .arg(appStatus.isEmpty() ? QStringLiteral("NULL")
                                                   : QLatin1Char('\'') + appStatus + QLatin1Char('\''))))
        << db.LastErrorMessage().toStdString();
    // The mail code doubles as the content code, so codes must not meet those of content already
    // in the demo data. The plain text is filled in even when HTML is given, which lets a test see
    // that HTML content alone decides bIsHTML.
    ASSERT_TRUE(db.ExecuteSQL(
        QStringLiteral("INSERT INTO EML_Content (EMC_Code, EML_Code, EML_Content, "
                       "EML_HTMLContent) VALUES (%1, %1, 'Text %1', %2)")
            .arg(code)
            .arg(html.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + html + QLatin1Char('\''))));
}

TEST_F(MailClientTest, ReadsTheDemoMailboxWithAddressesInTypeOrder)
{
    ASSERT_TRUE(client().SetActiveMailBox(QStringLiteral("DC Brussels")));
    // A limit of -1 reads every matching mail; the result is the number read.
    ASSERT_EQ(client().ReadEmails(QStringLiteral("N"), QString(), -1), 2);
    MailClient::MailData data;
    ASSERT_TRUE(client().GetEmailData(0, data));
    EXPECT_EQ(data.EAC_Code, QStringLiteral("1"));
    EXPECT_EQ(data.EML_Code, 1);
    EXPECT_FALSE(data.bIsHTML);
    EXPECT_EQ(data.EML_Subject, QStringLiteral("Pick-up tomorrow / Ophaling morgen"));
    EXPECT_EQ(data.EML_Addresses_From, QStringLiteral("planning@carrier.example"));
    EXPECT_EQ(data.EML_Addresses_To, QStringLiteral("dc.brussels@example.com"));
    EXPECT_EQ(data.EML_Addresses_Cc, QStringLiteral("hanna.keller@example.com"));
    ASSERT_TRUE(client().GetEmailData(1, data));
    EXPECT_TRUE(data.bIsHTML);
    EXPECT_EQ(data.EML_HTMLBody, QStringLiteral("<p>La commande 4711 est <b>livr\u00e9e</b>.</p>"));
    EXPECT_EQ(data.EML_Addresses_Cc, QString());
    // A mail read from the store is never sent from here.
    const KelError e = raised([&] { client().SendEmail(1); });
    EXPECT_EQ(e.number(), MailClient::InvalidCall);
    EXPECT_EQ(e.description(),
              QStringLiteral("This email cannot be sent because it has been read from MSSQL. You "
                             "can only send Emails created directly in MailClient module"));
    // The refused send stored nothing: the count is still that of the two mails read.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EML_Mail")), 2);
    // An attachment whose content the store does not keep: nothing to write, and that is no failure.
    ASSERT_EQ(client().GetNumberOfAttachments(1), 1);
    const QString in = folder(QStringLiteral("in"));
    EXPECT_TRUE(client().GetAttachment(1, 0, in, QString(), false));
    EXPECT_TRUE(files(in).isEmpty());
    // The mail has one attachment, so index 1 is the first one out of range.
    EXPECT_EQ(raised([&] { client().GetAttachment(1, 1, in, QString(), false); }).number(),
              KelErrors::SubscriptOutOfRange);
    // Two mails were read, so index 2 is out of range. Nothing follows the separator here, unlike
    // the client's own refusals, which name the member again after it.
    EXPECT_EQ(raised([&] { client().GetNumberOfAttachments(2); }).source(),
              QStringLiteral("MailHelper::GetNumberOfAttachments") + Chain);
}

TEST_F(MailClientTest, ReadEmailsReadsAtMostTheNumberAskedAndKeepsTheListWhenNothingCame)
{
    // Twenty mails, 101 to 120. The ten odd codes get status Q, the even ones have none, and 102
    // is the only one with HTML.
    for (int code = 101; code <= 120; ++code)
        incoming(db(), code, code % 2 ? QStringLiteral("Q") : QString(),
                 code == 102 ? QStringLiteral("<i>x</i>") : QString());
    ASSERT_TRUE(client().SetActiveMailBox(QStringLiteral("Test blobs")));

    // The list is empty at first, so the unsent mail takes index 0. Its status U makes it
    // recognisable after the reads that find nothing.
    EXPECT_EQ(client().AddEmail(QStringLiteral("unsent"), QString(), false, QDateTime(), QString(),
                                QStringLiteral("U")),
              0);
    // No mail of that status (an empty one matches none): the list stays, unsent mails included.
    EXPECT_EQ(client().ReadEmails(QStringLiteral("P"), QString(), -1), 0);
    EXPECT_EQ(client().ReadEmails(QString(), QString(), -1), 0);
    // Still U, so neither empty read replaced the list.
    EXPECT_EQ(client().GetAppStatus(0), QStringLiteral("U"));

    // The limit bounds how many mails are filled in, not how long the list is. Five are read, yet
    // indexes 0 to 19 exist because twenty mails match. The unsent mail is gone, since a read that
    // finds something replaces the list.
    EXPECT_EQ(client().ReadEmails(QStringLiteral("N"), QString(), 5), 5);
    EXPECT_TRUE(client().CheckMailIndex(19));
    EXPECT_FALSE(client().CheckMailIndex(20));
    MailClient::MailData data;
    // Mails come in code order: index 4 holds 101 + 4 = 105.
    ASSERT_TRUE(client().GetEmailData(4, data));
    EXPECT_EQ(data.EML_Code, 105);
    // Index 1 is mail 102, which has both contents and counts as HTML.
    ASSERT_TRUE(client().GetEmailData(1, data));
    EXPECT_TRUE(data.bIsHTML);
    // Entries beyond the number read stay empty.
    ASSERT_TRUE(client().GetEmailData(5, data));
    EXPECT_EQ(data.EML_Code, 0);
    EXPECT_EQ(data.EML_Subject, QString());
    // An empty entry is still a valid index, so asking for its attachments gives 0 and raises
    // nothing.
    EXPECT_EQ(client().GetNumberOfAttachments(5), 0);

    // The second argument filters by application status. Only odd codes match, so index 9 holds
    // 101 + 2 * 9 = 119.
    EXPECT_EQ(client().ReadEmails(QStringLiteral("N"), QStringLiteral("Q"), -1), 10);
    EXPECT_FALSE(client().CheckMailIndex(10));
    ASSERT_TRUE(client().GetEmailData(9, data));
    EXPECT_EQ(data.EML_Code, 119);

    // One mail asked: the one-mail procedure gives the first only.
    EXPECT_EQ(client().ReadEmails(QStringLiteral("N"), QString(), 1), 1);
    // The list has a single entry here, whereas the limit of 5 above left a list of twenty.
    EXPECT_FALSE(client().CheckMailIndex(1));
    ASSERT_TRUE(client().GetEmailData(0, data));
    EXPECT_EQ(data.EML_Code, 101);

    // All twenty are found again: reading does not change the mail status N.
    EXPECT_EQ(client().ReadEmails(QStringLiteral("N"), QString(), -1), 20);
    EXPECT_FALSE(client().CheckMailIndex(-1));
}

TEST_F(MailClientTest, AddressesJoinOnlyBetweenTwoAddresses)
{
    ASSERT_TRUE(client().SetActiveMailBox(QStringLiteral("Test blobs")));
    const int mail =
        client().AddEmail(QStringLiteral("s"), QString(), false, QDateTime(), QString(), QString());
    client().AddEmailAddress(mail, QString(), MailClient::To, 0);
    client().AddEmailAddress(mail, QStringLiteral("a@b.com"), MailClient::To, 0);
    // The Cc address stands between the two To addresses, so the result also shows that other
    // kinds are skipped while joining.
    client().AddEmailAddress(mail, QStringLiteral("c@d.com"), MailClient::Cc, 0);
    client().AddEmailAddress(mail, QStringLiteral("e@f.com"), MailClient::To, 0);
    EXPECT_EQ(client().GetEmailAddresses(mail, MailClient::To, QStringLiteral(";")),
              QStringLiteral("a@b.com;e@f.com"));
    EXPECT_EQ(client().GetEmailAddresses(mail, MailClient::Bcc, QStringLiteral(";")), QString());
    // Only mail 0 exists. Reading addresses of a missing mail raises the plain range error, not
    // InvalidCall.
    EXPECT_EQ(raised([&] { client().GetEmailAddresses(1, MailClient::To, QStringLiteral(";")); }).number(),
              KelErrors::SubscriptOutOfRange);
}

TEST_F(MailClientTest, ApplicationStatusIsOneCharacterAndMarksTheMailProcessed)
{
    incoming(db(), 77, QString());
    incoming(db(), 78, QString());
    ASSERT_TRUE(client().SetActiveMailBox(QStringLiteral("Test blobs")));
    ASSERT_EQ(client().ReadEmails(QStringLiteral("N"), QString(), -1), 2);

    // A mail outside the list, by its code, written as a number literal.
    db().faultSeam().failRequest(0, 50000);
    EXPECT_EQ(raised([&] { client().SetAppStatusForReadedEmail(-1, QStringLiteral("X"), 77); }).source(),
              QStringLiteral(
                  "MailHelper::SetAppStatus\u00AEMailHelper::ExecuteSQLSafe\u00AESQL : UPDATE EML_Mail SET "
                  "EML_AppStatus='X',EML_MailStatus='P' WHERE EML_Code= 77"));
    // The same call succeeds now because the injected failure was used up by the first attempt.
    // Mail 78 in the next check shows that the WHERE clause touched one row.
    client().SetAppStatusForReadedEmail(-1, QStringLiteral("X"), 77);
    EXPECT_EQ(
        rows(QStringLiteral("SELECT EML_AppStatus, EML_MailStatus FROM EML_Mail WHERE EML_Code IN (77, 78) "
                            "ORDER BY EML_Code")),
        (QStringList{"X|P", "NULL|N"}));
    // Index 0 is mail 77, but setting a status by code changes the row only; the entry in the list
    // keeps the empty status it was read with.
    EXPECT_EQ(client().GetAppStatus(0), QString());

    // With a list index the code argument is 0, and both the row of mail 78 and its list entry
    // change.
    client().SetAppStatusForReadedEmail(1, QStringLiteral("Y"), 0);
    EXPECT_EQ(rows(QStringLiteral("SELECT EML_AppStatus, EML_MailStatus FROM EML_Mail WHERE EML_Code = 78")),
              QStringList{"Y|P"});
    EXPECT_EQ(client().GetAppStatus(1), QStringLiteral("Y"));

    // Too short and too long are refused alike. The source names SetAppStatus on both sides of the
    // separator, not the longer name of the called method.
    for (const QString& status : {QString(), QStringLiteral("XY")}) {
        const KelError e = raised([&] { client().SetAppStatusForReadedEmail(0, status, 0); });
        EXPECT_EQ(e.number(), MailClient::InvalidCall);
        EXPECT_EQ(e.description(), QStringLiteral("AppStatus must be only one character!"));
        EXPECT_EQ(e.source(),
                  QStringLiteral("MailHelper::SetAppStatus") + Chain + QStringLiteral("SetAppStatus"));
    }
    // The status is valid, so it is the index that fails: two mails were read. No row may carry Z
    // afterwards.
    EXPECT_EQ(raised([&] { client().SetAppStatusForReadedEmail(2, QStringLiteral("Z"), 0); }).number(),
              KelErrors::SubscriptOutOfRange);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EML_Mail WHERE EML_AppStatus = 'Z'")), 0);
}

// Only a mail read from the store gets an application status, and only one made by AddEmail is
// stored: a sent mail keeps its code, and an entry a partial read left empty holds no mail.
TEST_F(MailClientTest, StatusIsSetOnlyOnReadMailsAndOnlyComposedMailsAreSent)
{
    // Three mails match but only two are read, which leaves index 2 as an empty entry.
    for (int code = 201; code <= 203; ++code)
        incoming(db(), code, QString());
    ASSERT_TRUE(client().SetActiveMailBox(QStringLiteral("Test blobs")));
    ASSERT_EQ(client().ReadEmails(QStringLiteral("N"), QString(), 2), 2);
    // The demo database has mails of its own, so later counts are compared with this number
    // instead of a fixed one.
    const int mails = count(QStringLiteral("SELECT COUNT(*) FROM EML_Mail"));

    const KelError empty = raised([&] { client().SendEmail(2); });
    EXPECT_EQ(empty.number(), MailClient::InvalidCall);
    EXPECT_EQ(empty.description(),
              QStringLiteral("This email cannot be sent because it is empty. You can only "
                             "send Emails created directly in MailClient module"));
    EXPECT_EQ(empty.source(), QStringLiteral("MailHelper::SendEmail") + Chain + QStringLiteral("SendEmail"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EML_Mail")), mails);

    // The new mail goes to the end, after the empty entry, hence index 3.
    const int composed = client().AddEmail(QStringLiteral("out"), QStringLiteral("body"), false, QDateTime(),
                                           QString(), QString());
    ASSERT_EQ(composed, 3);
    const QString refusal =
        QStringLiteral("The status of this email cannot be set because it has been created "
                       "for sending. You can only set it for Emails read from MSSQL");
    // The refusal must be the same before and after the send. Sending gives the entry a mail code,
    // and that code must not make it pass for a mail read from the store.
    for (bool sent : {false, true}) {
        if (sent)
            ASSERT_GT(client().SendEmail(composed), 0);
        const KelError e =
            raised([&] { client().SetAppStatusForReadedEmail(composed, QStringLiteral("X"), 0); });
        EXPECT_EQ(e.number(), MailClient::InvalidCall) << sent;
        EXPECT_EQ(e.description(), refusal);
        EXPECT_EQ(e.source(),
                  QStringLiteral("MailHelper::SetAppStatus") + Chain + QStringLiteral("SetAppStatus"));
        EXPECT_EQ(client().GetAppStatus(composed), QString());
    }
    // The stored mail still waits to go out.
    EXPECT_EQ(rows(QStringLiteral("SELECT EML_MailStatus FROM EML_Mail WHERE EML_Subject = 'out'")),
              QStringList{"N"});
    // One mail more than at the start: the refused send of the empty entry added none.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EML_Mail")), mails + 1);

    // A read mail is marked as before.
    client().SetAppStatusForReadedEmail(0, QStringLiteral("R"), 0);
    EXPECT_EQ(rows(QStringLiteral("SELECT EML_MailStatus, EML_AppStatus FROM EML_Mail WHERE EML_Code = 201")),
              QStringList{"P|R"});
}

// A received mail whose attachment names try to leave the folder, and one whose content is gone.
class AttachmentNames : public MailClientTest
{
protected:
    // The base set-up has to run first, because it connects and loads the client that the rest
    // relies on.
    void SetUp() override
    {
        MailClientTest::SetUp();
        incoming(db(), 90, QString());
        // FileToBlobSQL puts the bytes of this file in place of the question mark, giving blob row
        // 500, which attachments 91 and 94 share.
        const QString blob = file(QStringLiteral("content"), "blob content", QStringLiteral("source"));
        ASSERT_TRUE(db().FileToBlobSQL(
            QStringLiteral("INSERT INTO EML_Attachment (EAT_Code, EAT_Data) VALUES (500, ?)"), blob));
        storage = folder(QStringLiteral("storage"));
        file(QStringLiteral("C90-1"), "stored copy", QStringLiteral("storage"));
        // These become attachment indexes 0 to 3. Index 0 is a blob whose name climbs two folders,
        // index 1 a file copy whose stored name has a backslash path, index 2 names no blob row,
        // and index 3 is called "..".
        const QString rows[] = {
            QStringLiteral("(91, 500, 90, 'S', '', '../../escape.txt', '', 1)"),
            QStringLiteral("(92, NULL, 90, 'D', %1, 'copy.txt', '..\\outside\\C90-1', 1)")
                .arg(client().SqlStr(storage)),
            QStringLiteral("(93, NULL, 90, 'S', '', 'gone.txt', '', 1)"),
            QStringLiteral("(94, 500, 90, 'S', '', '..', '', 1)"),
        };
        for (const QString& values : rows)
            ASSERT_TRUE(db().ExecuteSQL(
                QStringLiteral("INSERT INTO EML_AttachmentInfo (EAI_Code, EAT_Code, EML_Code, "
                               "EAI_Storage, EAI_Directory, EAI_Name, EAI_StoredName, "
                               "Z_Creator) VALUES ") +
                values))
                << db().LastErrorMessage().toStdString();
        ASSERT_TRUE(client().SetActiveMailBox(QStringLiteral("Test blobs")));
        // The attachment rows are in place before the read, so the mail is listed with all four.
        ASSERT_EQ(client().ReadEmails(QStringLiteral("N"), QString(), -1), 1);
        ASSERT_EQ(client().GetNumberOfAttachments(0), 4);
        // Two levels deep on purpose: "../../escape.txt" from here would land in the test's top
        // folder, and a climb of one level in "dest". Both can be checked for strays.
        destination = folder(QStringLiteral("dest/inner"));
    }

    QString storage;
    QString destination;
};

TEST_F(AttachmentNames, NamesFromTheMailBecomePlainFileNamesInsideTheFolder)
{
    EXPECT_TRUE(client().GetAttachment(0, 0, destination, QString(), false));
    EXPECT_TRUE(client().GetAttachment(0, 1, destination, QString(), false));
    // The blob is written under the last part of its name. The file copy is written under its
    // stored name without the path, C90-1, not as copy.txt.
    EXPECT_EQ(files(destination), (QStringList{"C90-1", "escape.txt"}));
    EXPECT_EQ(contents(destination + QStringLiteral("/escape.txt")), "blob content");
    EXPECT_EQ(contents(destination + QStringLiteral("/C90-1")), "stored copy");
    EXPECT_TRUE(files(folder(QStringLiteral("dest"))).isEmpty());
    EXPECT_TRUE(files(folder(QString())).isEmpty());

    // A name of the host is taken as it is, and must be a file name.
    EXPECT_TRUE(client().GetAttachment(0, 0, destination, QStringLiteral("given name.txt"), false));
    EXPECT_EQ(contents(destination + QStringLiteral("/given name.txt")), "blob content");
    // A backslash is refused too, even where the file system would take it as an ordinary
    // character. The last argument asks for clearing, so a refusal that came after the clearing
    // would show in the file list below.
    for (const QString& name : {QStringLiteral("../up.txt"), QStringLiteral("/tmp/absolute.txt"),
                                QStringLiteral("sub\\name.txt"), QStringLiteral("..")}) {
        const KelError e = raised([&] { client().GetAttachment(0, 0, destination, name, true); });
        EXPECT_EQ(e.number(), MailClient::InvalidCall) << name.toStdString();
        EXPECT_EQ(e.description(), QStringLiteral("Invalid file name for email attachment: ") + name);
        EXPECT_EQ(e.source(),
                  QStringLiteral("MailHelper::GetAttachment") + Chain + QStringLiteral("GetAttchment"));
    }
    // Nothing usable as a file name is left of "..", so this name from the mail is refused like a
    // bad one from the host.
    EXPECT_EQ(raised([&] { client().GetAttachment(0, 3, destination, QString(), false); }).number(),
              MailClient::InvalidCall);
    // Nothing was written or cleared by the refused calls.
    EXPECT_EQ(files(destination), (QStringList{"C90-1", "escape.txt", "given name.txt"}));
}

TEST_F(AttachmentNames, ClearingDeletesOnlyTheFilesTheClientWrote)
{
    // A file the client did not write, in the same folder as those it does.
    file(QStringLiteral("keep.txt"), "not ours", QStringLiteral("dest/inner"));
    EXPECT_TRUE(client().GetAttachment(0, 0, destination, QString(), false));
    // The trailing slash spells the same folder differently; second.txt must still be cleared
    // together with escape.txt.
    EXPECT_TRUE(
        client().GetAttachment(0, 0, destination + QStringLiteral("/"), QStringLiteral("second.txt"), false));
    // The flag removes the earlier files of the client first and then writes the new one, so C90-1
    // itself is present afterwards.
    EXPECT_TRUE(client().GetAttachment(0, 1, destination, QString(), true));
    EXPECT_EQ(files(destination), (QStringList{"C90-1", "keep.txt"}));

    // A folder that is not there is refused before anything is written.
    const QString missing = folder(QStringLiteral("dest")) + QStringLiteral("/missing");
    const KelError e = raised([&] { client().GetAttachment(0, 0, missing, QString(), true); });
    EXPECT_EQ(e.number(), MailClient::NoAttachmentFolder);
    EXPECT_EQ(e.description(), QStringLiteral("Folder for email attachments does not exist!"));
    EXPECT_EQ(e.source(),
              QStringLiteral("MailHelper::GetAttachment") + Chain + QStringLiteral("GetAttchment"));
    // The refused call must not create the folder either.
    EXPECT_FALSE(QFileInfo::exists(missing));

    // A blob row the attachment does not name.
    const KelError gone = raised([&] { client().GetAttachment(0, 2, destination, QString(), false); });
    // Attachment 2 has Null as its blob code. The error names the full target path, so a caller
    // can tell which file failed.
    EXPECT_EQ(gone.number(), MailClient::SqlFailure);
    EXPECT_EQ(gone.description(), QStringLiteral("Error reading file from blob: File: ") + destination +
                                      QStringLiteral("/gone.txt"));
    EXPECT_EQ(gone.source(),
              QStringLiteral("MailHelper::GetAttachment") + Chain + QStringLiteral("BlobToFileSQL"));
}

// Links already in the folder under the names the attachments are written to: each is replaced by
// the attachment, and the files they point to keep their bytes.
TEST_F(AttachmentNames, ALinkInTheFolderIsReplacedAndNeverWrittenThrough)
{
    // Two links point to this existing file and one to a path that does not exist. Writing through
    // the first two would change its bytes; writing through the third would create a file outside
    // the folder.
    const QString outside = file(QStringLiteral("precious.txt"), "precious", QStringLiteral("outside"));
    const QString dangling = folder(QStringLiteral("outside")) + QStringLiteral("/made-by-link.txt");
    ASSERT_TRUE(QFile::link(outside, destination + QStringLiteral("/escape.txt")));
    ASSERT_TRUE(QFile::link(outside, destination + QStringLiteral("/C90-1")));
    ASSERT_TRUE(QFile::link(dangling, destination + QStringLiteral("/given.txt")));

    EXPECT_TRUE(client().GetAttachment(0, 0, destination, QString(), false));
    EXPECT_TRUE(client().GetAttachment(0, 1, destination, QString(), false));
    EXPECT_TRUE(client().GetAttachment(0, 0, destination, QStringLiteral("given.txt"), false));

    EXPECT_EQ(contents(outside), "precious");
    // Still absent, so the attachment was not created at the far end of the dangling link.
    EXPECT_FALSE(QFileInfo::exists(dangling));
    for (const char* name : {"escape.txt", "C90-1", "given.txt"}) {
        const QFileInfo written(destination + QLatin1Char('/') + QString::fromLatin1(name));
        // The path itself must have become a regular file; reading its content alone could not
        // tell it from a link that was followed.
        EXPECT_FALSE(written.isSymLink()) << name;
        EXPECT_TRUE(written.isFile()) << name;
    }
    EXPECT_EQ(contents(destination + QStringLiteral("/escape.txt")), "blob content");
    EXPECT_EQ(contents(destination + QStringLiteral("/C90-1")), "stored copy");
    EXPECT_EQ(contents(destination + QStringLiteral("/given.txt")), "blob content");
    // Nothing of the writing is left beside the files.
    EXPECT_EQ(QDir(destination).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
              (QStringList{"C90-1", "escape.txt", "given.txt"}));

    // A failed read leaves the link as it was and nothing beside it.
    ASSERT_TRUE(QFile::link(outside, destination + QStringLiteral("/gone.txt")));
    EXPECT_EQ(raised([&] { client().GetAttachment(0, 2, destination, QString(), false); }).number(),
              MailClient::SqlFailure);
    // The old entry may give way only once the content is there, so a read that fails must leave
    // the link in place.
    EXPECT_TRUE(QFileInfo(destination + QStringLiteral("/gone.txt")).isSymLink());
    EXPECT_EQ(contents(outside), "precious");
    // The three attachments and the surviving link make four; hidden files are counted, so a
    // leftover would show.
    EXPECT_EQ(QDir(destination).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(), 4);
}

} // namespace

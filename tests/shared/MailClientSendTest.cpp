/*
 * Checks how the mail client composes mails and stores them for sending, and that a send takes
 * effect as a whole or not at all. A mail is built in the client's list with AddEmail,
 * AddEmailAddress and AddAttachment, and SendEmail then writes its rows, contents and attachments
 * in the way the active mailbox asks for. Tests compare the tables and the outbox folder before
 * and after. Failures are injected through the fault seam of the shared connection, while results
 * are read through separate connections that stay usable after the client has disconnected.
 */
#include "MailClientFixture.h"

#include "platform/db/FaultInjectingEngine.h"
#include "platform/error/KelError.h"

#include "CaseLabel.h"
#include "TestHelpers.h"

#include <functional>

namespace {

// The sign between the steps of an error's source.
const QString Chain = QStringLiteral("\u00AE");
// A time away from midnight, so that a store keeping only the date would be noticed.
const QDateTime ToSend(QDate(2024, 5, 6), QTime(14, 30, 15));
// The length is given because the content holds a zero byte: 15 visible characters and three
// control bytes make 18. Without it the array would end at the zero byte and the test would not
// cover binary content.
const QByteArray Report("%PDF-1.4 report\x00\x01\x02", 18);
const QByteArray Note("a note whose name holds a quote");

// A mail with recipients of the three kinds a host may add (one of them by its user code), and
// the two attachments.
int compose(MailClient& c, const QString& subject, const QString& folder, const QStringList& names)
{
    // The body holds quotes and text that looks like a placeholder, both of which must be stored
    // unchanged. The charset is given on purpose although the mail is plain text; the stored one
    // is expected to be empty.
    const int mail = c.AddEmail(subject, QStringLiteral("Body with 'quotes' and $EML_Code$"), false, ToSend,
                                QStringLiteral("ignored for plain text"), QStringLiteral("A"));
    // The result 1 means that the address was added; it is not a count, as the second To address
    // also gives 1. These are EXPECT checks because a function returning a value cannot use the
    // fatal ones.
    EXPECT_EQ(c.AddEmailAddress(mail, QStringLiteral("john.smith@example.com"), MailClient::To, 0), 1);
    EXPECT_EQ(c.AddEmailAddress(mail, QString(), MailClient::Cc, 2), 1);
    EXPECT_EQ(c.AddEmailAddress(mail, QStringLiteral("outside@partner.example"), MailClient::To, 0), 1);
    // The blanks around the address are dropped before it is stored.
    EXPECT_EQ(c.AddEmailAddress(mail, QStringLiteral("  h.keller@example.org "), MailClient::Bcc, 0), 1);
    for (const QString& name : names)
        c.AddAttachment(mail, folder, name);
    return mail;
}

// One mailbox of the fixture: its description for SetActiveMailBox, its account code and its
// storage letter. The three must match the row inserted there.
struct ModeCase
{
    const char* label;
    const char* mailbox;
    int account;
    const char* storage;
};

// The parameter comes through the separate interface because the fixture base is itself a plain
// test class.
class StorageModes : public MailClientTest, public ::testing::WithParamInterface<ModeCase>
{
protected:
    QString storage() const { return QString::fromUtf8(GetParam().storage); }
    QString mailbox() const { return QString::fromUtf8(GetParam().mailbox); }
    // The quote in the second name must survive both the SQL text and the file name.
    QStringList attachmentNames() const { return {QStringLiteral("report.pdf"), QStringLiteral("it's.txt")}; }
    // Has to run before a send, which reads the files from this folder.
    void writeAttachments()
    {
        file(QStringLiteral("report.pdf"), Report);
        file(QStringLiteral("it's.txt"), Note);
    }
};

TEST_P(StorageModes, MailIsStoredWholeAndReadsBack)
{
    ASSERT_TRUE(client().SetActiveMailBox(mailbox()));
    writeAttachments();
    const QString subject = QStringLiteral("Order 4711 $EML_DateToSend$ it's");
    const int mail = compose(client(), subject, folder(QStringLiteral("files")), attachmentNames());
    // The stored time has whole seconds. A mail received at 10:00:00.7 is stored as 10:00:00,
    // which would lie before an exact start time, so one second is taken off.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    const qint64 code = client().SendEmail(mail);
    const QString c = QString::number(code);
    // The mail code comes from the counter in Q_ID, which must stand at the code just given out.
    EXPECT_EQ(code, scalar(QStringLiteral("SELECT ID_Last FROM Q_ID WHERE ID_Key = 'EML_Mail'")).toLong());

    // The sent date is Null because the mail only waits to go out. The charset between subject and
    // status is empty, since the one given to a plain text mail is ignored.
    EXPECT_EQ(rows(QStringLiteral("SELECT EAC_Code, EML_Mailbox, EML_MailStatus, EML_MailType, EML_MailLink, "
                                  "EML_Subject, EML_Charset, EML_AppStatus, CAST(EML_DateToSend AS TEXT), "
                                  "EML_DateSent, Z_Creator FROM EML_Mail WHERE EML_Code = ") +
                   c),
              QStringList{QStringLiteral("%1|O|N|D|NULL|%2||A|2024-05-06 14:30:15|NULL|1")
                              .arg(GetParam().account)
                              .arg(subject)});
    // The time of day is kept with the date.
    const QDateTime received = QDateTime::fromString(
        scalar(QStringLiteral("SELECT CAST(EML_DateReceived AS TEXT) FROM EML_Mail WHERE EML_Code = ") + c)
            .toString(),
        QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    EXPECT_TRUE(received >= before && received <= QDateTime::currentDateTime())
        << received.toString().toStdString();

    // Orders are places in the whole list; each address carries the user it belongs to.
    EXPECT_EQ(rows(QStringLiteral("SELECT EAD_Type, EAD_Order, EAD_Name, U_Code, Z_Creator FROM EML_Address "
                                  "WHERE EML_Code = ") +
                   c + QStringLiteral(" ORDER BY EAD_Order")),
              (QStringList{"T|1|john.smith@example.com|4|1", "C|2|hanna.keller@example.com|2|1",
                           "T|3|outside@partner.example|NULL|1", "B|4|h.keller@example.org|2|1"}));
    // The content has a code of its own from a second counter. A plain text mail leaves the HTML
    // column Null, and that is what makes it read back as not HTML.
    EXPECT_EQ(rows(QStringLiteral(
                       "SELECT EMC_Code, EML_Content, EML_HTMLContent FROM EML_Content WHERE EML_Code = ") +
                   c),
              QStringList{
                  scalar(QStringLiteral("SELECT ID_Last FROM Q_ID WHERE ID_Key = 'EML_Content'")).toString() +
                  QStringLiteral("|Body with 'quotes' and $EML_Code$|NULL")});

    const QStringList attachments =
        rows(QStringLiteral(
                 "SELECT EAI_Storage, EAI_Directory, EAI_Name, EAI_StoredName, CASE WHEN EAT_Code IS NULL "
                 "THEN 'none' ELSE 'blob' END FROM EML_AttachmentInfo WHERE EML_Code = ") +
             c + QStringLiteral(" ORDER BY EAI_Code"));
    // With S each attachment has a blob row, and directory and stored name stay empty.
    if (storage() == QLatin1String("S")) {
        EXPECT_EQ(attachments, (QStringList{"S||report.pdf||blob", "S||it's.txt||blob"}));
        const QString blob = folder(QStringLiteral("check")) + QStringLiteral("/blob");
        // Reads the blob back through its attachment row, so the check covers the link between the
        // two tables as well as the bytes.
        EXPECT_TRUE(db().BlobToFileSQL(QStringLiteral("SELECT A.EAT_Data FROM EML_Attachment A JOIN "
                                                      "EML_AttachmentInfo I ON I.EAT_Code = A.EAT_Code WHERE "
                                                      "I.EAI_Name = 'report.pdf' AND I.EML_Code = ") +
                                           c,
                                       blob));
        EXPECT_EQ(contents(blob), Report);
    } else if (storage() == QLatin1String("D")) {
        // With D the file is copied to the outbox as C, the mail code, a dash and the attachment's
        // index from 0. For mail 12 the second file would be C12-1. The original name is kept in
        // the row only.
        EXPECT_EQ(attachments, (QStringList{QStringLiteral("D|%1|report.pdf|C%2-0|none").arg(outbox(), c),
                                            QStringLiteral("D|%1|it's.txt|C%2-1|none").arg(outbox(), c)}));
        EXPECT_EQ(files(outbox()),
                  (QStringList{QStringLiteral("C%1-0").arg(c), QStringLiteral("C%1-1").arg(c)}));
        EXPECT_EQ(contents(outbox() + QStringLiteral("/C") + c + QStringLiteral("-1")), Note);
    } else {
        EXPECT_TRUE(attachments.isEmpty());
    }

    // The entry keeps its code and is not stored a second time.
    MailClient::MailData data;
    ASSERT_TRUE(client().GetEmailData(mail, data));
    // SendEmail writes the new code into the list entry, and this code is what makes the second
    // send below fail.
    EXPECT_EQ(data.EML_Code, code);
    const KelError again = raised([&] { client().SendEmail(mail); });
    EXPECT_EQ(again.number(), MailClient::InvalidCall);
    EXPECT_EQ(again.description(), QStringLiteral("This email has been sent already. EML_Code = ") + c);
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM EML_Mail WHERE EAC_Code = %1").arg(GetParam().account)),
        1);

    // Delivered back to the account, with a sender, it reads as it was written.
    ASSERT_TRUE(
        db().ExecuteSQL(QStringLiteral("UPDATE EML_Mail SET EML_Mailbox = 'I' WHERE EML_Code = ") + c));
    // The stored mail had no From address, so a sender is added after the four recipients, as
    // number 5.
    ASSERT_TRUE(db().ExecuteSQL(QStringLiteral("EXEC EML_Address_ins ") + c +
                                QStringLiteral(", 'F', 5, 'planning@carrier.example', NULL, 1")));
    // The read replaces the list, so the mail is now entry 0, whatever its index was while
    // composing.
    ASSERT_EQ(client().ReadEmails(QStringLiteral("N"), QString(), -1), 1);
    ASSERT_TRUE(client().GetEmailData(0, data));
    EXPECT_EQ(data.EAC_Code, QString::number(GetParam().account));
    EXPECT_EQ(data.EML_Code, code);
    EXPECT_FALSE(data.bIsHTML);
    EXPECT_EQ(data.EML_Subject, subject);
    EXPECT_EQ(data.EML_Body, QStringLiteral("Body with 'quotes' and $EML_Code$"));
    // The Cc address stored between the two To addresses does not appear, and the To order is
    // kept.
    EXPECT_EQ(data.EML_Addresses_To, QStringLiteral("john.smith@example.com;outside@partner.example"));
    EXPECT_EQ(data.EML_Addresses_Cc, QStringLiteral("hanna.keller@example.com"));
    EXPECT_EQ(data.EML_Addresses_From, QStringLiteral("planning@carrier.example"));
    EXPECT_EQ(client().GetEmailAddresses(0, MailClient::Bcc, QStringLiteral(", ")),
              QStringLiteral("h.keller@example.org"));
    EXPECT_EQ(client().GetAppStatus(0), QStringLiteral("A"));
    const int expected = storage() == QLatin1String("I") ? 0 : 2;
    ASSERT_EQ(client().GetNumberOfAttachments(0), expected);
    const QString in = folder(QStringLiteral("in"));
    for (int i = 0; i < expected; ++i)
        EXPECT_TRUE(client().GetAttachment(0, i, in, QString(), false));
    if (storage() == QLatin1String("S")) {
        // The list is sorted by name, which puts it's.txt first although it was attached second.
        EXPECT_EQ(files(in), (QStringList{"it's.txt", "report.pdf"}));
        EXPECT_EQ(contents(in + QStringLiteral("/report.pdf")), Report);
    } else if (storage() == QLatin1String("D")) {
        // Copies come back under their stored names, not the names they were attached with.
        EXPECT_EQ(files(in), (QStringList{QStringLiteral("C%1-0").arg(c), QStringLiteral("C%1-1").arg(c)}));
        EXPECT_EQ(contents(in + QStringLiteral("/C") + c + QStringLiteral("-0")), Report);
    } else {
        EXPECT_TRUE(files(in).isEmpty());
    }
}

// Each request of a send fails in turn: the send is refused whole and nothing of it stays, blob
// rows and copies made before the transaction included. A failed begin or commit ends the program.
TEST_P(StorageModes, AFailureAtEachRequestLeavesNothingBehind)
{
    writeAttachments();
    const QString inFiles = folder(QStringLiteral("files"));
    // Each attempt gets a new client, so no list entry or state of a failed one carries over.
    const auto loadedClient = [&] {
        auto c = std::make_unique<MailClient>();
        c->setKelDb(&db());
        c->setU_Code(User);
        EXPECT_TRUE(c->Load_Q_Com());
        EXPECT_TRUE(c->SetActiveMailBox(mailbox()));
        return c;
    };
    // A snapshot of the row counts in the five tables a send writes to, and of the number of
    // outbox files. The counts come through a second connection, so they can be taken even after a
    // fatal failure has closed the shared one.
    const auto stored = [&] {
        return QStringList{scalar(QStringLiteral("SELECT COUNT(*) FROM EML_Mail")).toString(),
                           scalar(QStringLiteral("SELECT COUNT(*) FROM EML_Address")).toString(),
                           scalar(QStringLiteral("SELECT COUNT(*) FROM EML_Content")).toString(),
                           scalar(QStringLiteral("SELECT COUNT(*) FROM EML_AttachmentInfo")).toString(),
                           scalar(QStringLiteral("SELECT COUNT(*) FROM EML_Attachment")).toString(),
                           QString::number(files(outbox()).size())};
    };

    // A clean send first, to count its requests.
    FaultInjectingEngine& seam = db().faultSeam();
    int requests = 0;
    {
        auto c = loadedClient();
        const int mail = compose(*c, QStringLiteral("clean"), inFiles, attachmentNames());
        // Taken after composing, because looking up users makes requests of its own; the
        // difference then covers SendEmail alone.
        const int seen = seam.requestsSeen();
        c->SendEmail(mail);
        requests = seam.requestsSeen() - seen;
    }
    // The requests each attachment costs before the transaction: three with S, one with D and none
    // with I.
    const int perAttachment = storage() == QLatin1String("S") ? 3 : storage() == QLatin1String("D") ? 1 : 0;
    // The zero-based number of the request that begins the transaction: two others and those of
    // both attachments come before it. That gives 2 + 2 * 3 = 8 with S, 4 with D and 2 with I. It
    // must be adapted when SendEmail makes more or fewer requests ahead of the transaction.
    const int begin = 2 + 2 * perAttachment;
    // Makes sure that something lies between begin and the last request, which is taken to be the
    // commit.
    ASSERT_GT(requests, begin + 1);

    // The baseline is taken after the clean send and therefore includes that mail.
    const QStringList nothing = stored();
    for (int failing = 0; failing < requests; ++failing) {
        SCOPED_TRACE(failing);
        // A fatal failure in the round before has closed the shared connection.
        if (!db().IsConnected()) {
            ASSERT_TRUE(database().connect(db()));
        }
        auto c = loadedClient();
        const int mail = compose(*c, QStringLiteral("attempt %1").arg(failing), inFiles, attachmentNames());
        const int ends = m_end.count();
        // The number counts from this call on, so 0 is the first request of the send. Composing
        // must be finished before it.
        seam.failRequest(0 + failing, KelDb::ConstraintConflict, QStringLiteral("injected"));
        const KelError e = raised([&] { c->SendEmail(mail); });
        // Cleared before anything else uses the connection, so that a failure not yet spent cannot
        // hit a later step.
        seam.clear();
        // The caller gets the same error number whether or not the program end was asked for as
        // well.
        EXPECT_EQ(e.number(), MailClient::SqlFailure);
        EXPECT_TRUE(e.source().startsWith(QStringLiteral("MailHelper::SendEmail") + Chain))
            << e.source().toStdString();
        // Only begin and commit are fatal; any other failure is undone and leaves the connection
        // open.
        const bool fatal = failing == begin || failing == requests - 1;
        EXPECT_EQ(m_end.count(), ends + (fatal ? 1 : 0));
        // With S and D this also proves that blob rows and outbox copies written ahead of the
        // transaction were taken back, which a rollback alone would not do.
        EXPECT_EQ(stored(), nothing);
        if (fatal) {
            EXPECT_FALSE(db().IsConnected());
            // The log line can be read from another connection although the shared one is closed.
            EXPECT_TRUE(logLines().last().startsWith(
                QStringLiteral(
                    "A Fatal error occured in MailClient.%1, your application will be close. Please "
                    "contact your IT support\u00AE2506 : ")
                    .arg(failing == begin ? QStringLiteral("BeginTran") : QStringLiteral("CommitTran"))));
        } else {
            // Not sent, so not marked: the same entry goes when asked again.
            MailClient::MailData data;
            ASSERT_TRUE(c->GetEmailData(mail, data));
            // Code 0 marks an entry as unsent.
            EXPECT_EQ(data.EML_Code, 0);
        }
    }
    // One that failed inside the transaction is sent once when asked again.
    ASSERT_TRUE(database().connect(db()));
    auto c = loadedClient();
    const int mail = compose(*c, QStringLiteral("retried"), inFiles, attachmentNames());
    // Fails the first address insert, which comes after the mail row has been written in the open
    // transaction. The failure is spent on that call, so the second send needs no clear.
    seam.failMatching(QStringLiteral("EML_Address_ins"), KelDb::ConstraintConflict);
    EXPECT_EQ(raised([&] { c->SendEmail(mail); }).number(), MailClient::SqlFailure);
    const qint64 code = c->SendEmail(mail);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EML_Mail WHERE EML_Subject = 'retried'")), 1);
    // Four addresses, not more: the failed attempt left none behind under this code.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EML_Address WHERE EML_Code = %1").arg(code)), 4);
}

// The accounts and letters repeat the mailbox rows of the fixture.
INSTANTIATE_TEST_SUITE_P(MailClient, StorageModes,
                         ::testing::Values(ModeCase{"blobs", "Test blobs", 10, "S"},
                                           ModeCase{"files", "Test files", 11, "D"},
                                           ModeCase{"not_kept", "Test none", 12, "I"}),
                         CaseLabel());

// The modes in which attachments are stored before the transaction.
class StoringModes : public StorageModes
{
};

// An attachment that cannot be stored takes the ones stored before it away again.
TEST_P(StoringModes, AnAttachmentThatCannotBeStoredTakesTheEarlierOnesAway)
{
    ASSERT_TRUE(client().SetActiveMailBox(mailbox()));
    file(QStringLiteral("report.pdf"), Report);
    // Counted before the send, as the database may already hold blob rows.
    const int blobs = count(QStringLiteral("SELECT COUNT(*) FROM EML_Attachment"));
    const QString inFiles = folder(QStringLiteral("files"));
    // Only report.pdf exists, and it comes first, so it has been stored by the time the second
    // file fails.
    const int mail = compose(client(), QStringLiteral("missing file"), inFiles,
                             {QStringLiteral("report.pdf"), QStringLiteral("missing.txt")});
    const KelError e = raised([&] { client().SendEmail(mail); });
    // With S the missing file shows up as a failed blob statement whose text ends in the path.
    // With D the copy itself fails, with an error number of its own.
    if (storage() == QLatin1String("S")) {
        EXPECT_EQ(e.number(), MailClient::SqlFailure);
        EXPECT_EQ(e.source(),
                  QStringLiteral("MailHelper::SendEmail") + Chain + QStringLiteral("FileToBlobSQL"));
        EXPECT_TRUE(
            e.description().startsWith(QStringLiteral("Error writing blob: INSERT INTO EML_Attachment")));
        EXPECT_TRUE(
            e.description().endsWith(QStringLiteral(" File: ") + inFiles + QStringLiteral("/missing.txt")));
    } else {
        EXPECT_EQ(e.number(), MailClient::FileNotFound);
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EML_Attachment")), blobs);
    EXPECT_TRUE(files(outbox()).isEmpty());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EML_Mail WHERE EML_Subject = 'missing file'")), 0);

    // Once the file is there, the same entry can be sent without composing it again: the failed
    // attempt did not mark it as sent.
    file(QStringLiteral("missing.txt"), Note);
    EXPECT_GT(client().SendEmail(mail), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EML_Mail WHERE EML_Subject = 'missing file'")), 1);
}

// Mailbox 12 is left out because it stores no attachments that could be taken back. The tests of
// the base class do not run again for this suite; they belong to their own.
INSTANTIATE_TEST_SUITE_P(MailClient, StoringModes,
                         ::testing::Values(ModeCase{"blobs", "Test blobs", 10, "S"},
                                           ModeCase{"files", "Test files", 11, "D"}),
                         CaseLabel());

TEST_F(MailClientTest, HtmlPlainAndEmptyMailsStoreTheirContentAsTheyAre)
{
    ASSERT_TRUE(client().SetActiveMailBox(QStringLiteral("Test blobs")));
    // The date is left invalid to show that it is stored as Null. Unlike for plain text, the
    // charset of an HTML mail is kept.
    const int html = client().AddEmail(QStringLiteral("html"), QStringLiteral("<p>caf\u00e9 'ok'</p>"), true,
                                       QDateTime(), QStringLiteral("utf-8"), QString());
    // No body at all, but a charset, which must be dropped.
    const int empty = client().AddEmail(QStringLiteral("empty"), QString(), false, ToSend,
                                        QStringLiteral("x"), QStringLiteral("Z"));
    // Taken before both sends, so the counter can be compared at the end.
    const qint64 contentBefore =
        scalar(QStringLiteral("SELECT ID_Last FROM Q_ID WHERE ID_Key = 'EML_Content'")).toLong();
    const QString h = QString::number(client().SendEmail(html));
    const QString e = QString::number(client().SendEmail(empty));
    EXPECT_EQ(rows(QStringLiteral(
                       "SELECT EML_Charset, EML_AppStatus, EML_DateToSend FROM EML_Mail WHERE EML_Code = ") +
                   h),
              QStringList{"utf-8||NULL"});
    // For HTML the plain text column is empty, not Null, and the quotes and the accented letter
    // arrive unchanged.
    EXPECT_EQ(
        rows(QStringLiteral("SELECT EML_Content, EML_HTMLContent FROM EML_Content WHERE EML_Code = ") + h),
        QStringList{QStringLiteral("|<p>caf\u00e9 'ok'</p>")});
    EXPECT_EQ(rows(QStringLiteral("SELECT EML_Charset, EML_AppStatus FROM EML_Mail WHERE EML_Code = ") + e),
              QStringList{"|Z"});
    // An empty body writes no content row.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EML_Content WHERE EML_Code = ") + e), 0);
    // A content code is taken for every mail, also one without content.
    EXPECT_EQ(scalar(QStringLiteral("SELECT ID_Last FROM Q_ID WHERE ID_Key = 'EML_Content'")).toLong(),
              contentBefore + 2);
}

TEST_F(MailClientTest, AnUnknownStorageModeRefusesAMailWithAttachments)
{
    // This mailbox has the storage letter X, which has no handling of its own. The send gets as
    // far as the attachment row, and it is the database procedure that refuses it.
    ASSERT_TRUE(client().SetActiveMailBox(QStringLiteral("Test unknown")));
    file(QStringLiteral("report.pdf"), Report);
    const int mail = compose(client(), QStringLiteral("unknown"), folder(QStringLiteral("files")),
                             {QStringLiteral("report.pdf")});
    const KelError e = raised([&] { client().SendEmail(mail); });
    EXPECT_EQ(e.number(), MailClient::SqlFailure);
    EXPECT_TRUE(e.source().startsWith(
        QStringLiteral("MailHelper::SendEmail\u00AEMailHelper::ExecuteSQLSafe\u00AESQL : "
                       "exec EML_AttachmentInfo_ins")));
    // The mail row written earlier in the transaction is rolled back. Nothing else was in account
    // 13.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EML_Mail WHERE EAC_Code = 13")), 0);
    // The rollback worked, so the program goes on.
    EXPECT_EQ(m_end.count(), 0);
}

TEST_F(MailClientTest, ComposingRefusesWhatCannotBeSent)
{
    // Two mails at indexes 0 and 1, which makes 2 the first index out of range in the cases below.
    EXPECT_EQ(client().AddEmail(QStringLiteral("first"), QString(), false, QDateTime(), QString(), QString()),
              0);
    EXPECT_EQ(
        client().AddEmail(QStringLiteral("second"), QString(), false, QDateTime(), QString(), QString()), 1);
    // A call that must be refused, with the member named in the error's source and the expected
    // text.
    struct Refusal
    {
        const char* member;
        std::function<void()> call;
        const char* description;
    };
    // No mailbox is active yet, which the last case depends on: index 7 is wrong too, but the
    // missing mailbox is reported first. The bad address is quoted without its blanks.
    const Refusal refusals[] = {
        {"AddEmail",
         [&] {
             client().AddEmail(QStringLiteral("x"), QString(), false, QDateTime(), QString(),
                               QStringLiteral("AB"));
         },
         "AppStatus must be only one character!"},
        {"AddEmailAddress",
         [&] { client().AddEmailAddress(0, QStringLiteral("a@b.com"), MailClient::From, 0); },
         "Cannot set From Address. From address is set depending on selected account"},
        {"AddEmailAddress", [&] { client().AddEmailAddress(0, QStringLiteral(" bad@ "), MailClient::To, 0); },
         "Invalid email address:bad@"},
        {"AddEmailAddress",
         [&] { client().AddEmailAddress(2, QStringLiteral("a@b.com"), MailClient::To, 0); },
         "Used Mail index is incorrect. (Out of range) MailIndex = 2"},
        {"AddAttachment", [&] { client().AddAttachment(-1, QStringLiteral("/tmp"), QStringLiteral("x")); },
         "Used Mail index is incorrect. (Out of range) MailIndex = -1"},
        {"SendEmail", [&] { client().SendEmail(7); }, "MailBox is not initialized!"},
    };
    for (const Refusal& r : refusals) {
        const KelError e = raised(r.call);
        EXPECT_EQ(e.number(), MailClient::InvalidCall) << r.description;
        EXPECT_EQ(e.description(), QString::fromUtf8(r.description));
        // Both places take the member name, as one argument replaces each occurrence of its
        // marker.
        EXPECT_EQ(e.source(), QStringLiteral("MailHelper::%1\u00AE%1").arg(QString::fromUtf8(r.member)));
    }
    EXPECT_FALSE(client().CheckMailIndex(2)) << "a refused mail is not in the list";
    // With a mailbox set, the same method now gets as far as checking the index.
    ASSERT_TRUE(client().SetActiveMailBox(QStringLiteral("Test blobs")));
    const KelError e = raised([&] { client().SendEmail(2); });
    EXPECT_EQ(e.description(), QStringLiteral("Used Mail index is incorrect. (Out of range) MailIndex = 2"));

    // An empty address with no user stays empty; with a user without address nothing is added.
    EXPECT_EQ(client().AddEmailAddress(0, QString(), MailClient::To, 0), 1);
    // The result 2 means that nothing was added: user 6 has no address.
    EXPECT_EQ(client().AddEmailAddress(0, QString(), MailClient::Cc, 6), 2);
    EXPECT_EQ(client().AddEmailAddress(0, QString(), MailClient::Cc, 99), 2);
    // The user code counts only for an empty address.
    EXPECT_EQ(client().AddEmailAddress(0, QStringLiteral("x@y.z"), MailClient::Cc, 3), 1);
    // The To list does hold one entry, but an empty one, so the joined text is empty.
    EXPECT_EQ(client().GetEmailAddresses(0, MailClient::To, QStringLiteral(";")), QString());
    EXPECT_EQ(client().GetEmailAddresses(0, MailClient::Cc, QStringLiteral(";")), QStringLiteral("x@y.z"));
    const QString code = QString::number(client().SendEmail(0));
    EXPECT_EQ(rows(QStringLiteral("SELECT EAD_Type, EAD_Order, EAD_Name FROM EML_Address WHERE EML_Code = ") +
                   code + QStringLiteral(" ORDER BY EAD_Order")),
              (QStringList{"T|1|", "C|2|x@y.z"}));

    client().ClearData();
    EXPECT_FALSE(client().CheckMailIndex(0));
}

} // namespace

namespace {

// A statement fails inside the transaction (the content code is taken already), and then the
// rollback answers as chosen.
TEST_F(MailClientTest, ARollbackWithoutTransactionKeepsTheFirstErrorAndAnyOtherEndsTheProgram)
{
    // The answer the rollback gets, and whether it must end the program.
    struct Case
    {
        const char* label;
        int rollbackCode;
        bool ends;
    };
    for (const Case& c : {Case{"no_transaction", KelDb::NoTransaction, false}, Case{"locked", 1222, true}}) {
        SCOPED_TRACE(c.label);
        if (!db().IsConnected()) {
            ASSERT_TRUE(database().connect(db()));
        }
        // Sets the counter back so that the next content code is 0 + 1 = 1, which the demo data
        // already uses. The insert then fails by itself inside the transaction, and the fault seam
        // is left for the rollback.
        ASSERT_TRUE(
            db().ExecuteSQL(QStringLiteral("UPDATE Q_ID SET ID_Last = 0 WHERE ID_Key = 'EML_Content'")));
        MailClient sender;
        sender.setKelDb(&db());
        sender.setU_Code(User);
        ASSERT_TRUE(sender.Load_Q_Com());
        ASSERT_TRUE(sender.SetActiveMailBox(QStringLiteral("Test blobs")));
        const int mail = sender.AddEmail(QStringLiteral("clashing content"), QStringLiteral("text"), false,
                                         ToSend, QString(), QString());
        // The recorder counts over the whole test, so each round compares with the number before
        // it.
        const int ends = m_end.count();
        // Matched by text, so the requests of the send before the rollback run normally.
        db().faultSeam().failMatching(QStringLiteral("ROLLBACK TRANSACTION EML_MailClient"), c.rollbackCode);
        const KelError e = raised([&] { sender.SendEmail(mail); });
        db().faultSeam().clear();
        EXPECT_EQ(m_end.count(), ends + (c.ends ? 1 : 0));
        EXPECT_EQ(e.number(), MailClient::SqlFailure);
        // When the rollback fails for another reason, its own error replaces the first one; the
        // source then names RollbackTran instead of the statement that clashed.
        if (c.ends) {
            EXPECT_TRUE(e.source().startsWith(
                QStringLiteral("MailHelper::SendEmail\u00AEMailHelper::RollbackTran\u00AE")))
                << e.source().toStdString();
            // Its log line went with the transaction still open, which the disconnection undid.
            EXPECT_FALSE(db().IsConnected());
        } else {
            // The content row clashed with the demo content 1; that error reaches the caller.
            EXPECT_TRUE(
                e.source().startsWith(QStringLiteral("MailHelper::SendEmail\u00AEMailHelper::ExecuteSQLSafe"
                                                     "\u00AESQL : INSERT INTO EML_Content")))
                << e.source().toStdString();
            // A missing transaction means there is nothing left to undo, so the connection stays
            // open and the program goes on.
            EXPECT_TRUE(db().IsConnected());
            // The injected answer left the real transaction open; it goes the way the database would.
            EXPECT_TRUE(db().ExecuteSQL(QStringLiteral("ROLLBACK TRANSACTION EML_MailClient")));
        }
        // Checked after the transaction is gone in both cases, by the disconnection or by the
        // statement above, so no mail row may be left.
        EXPECT_EQ(
            count(QStringLiteral("SELECT COUNT(*) FROM EML_Mail WHERE EML_Subject = 'clashing content'")), 0);
    }
}

} // namespace

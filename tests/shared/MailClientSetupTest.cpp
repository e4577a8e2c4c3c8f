/*
 * Drives a mail client object through its set-up, refusals and release against a real test schema,
 * and checks what callers, the database, the log and the message boxes see. The working order is
 * setKelDb and setU_Code, then Load_Q_Com, then SetActiveMailBox, after which sending and the
 * blacklist have a mailbox to work on. Members called out of that order raise a KelError, which
 * raised() captures, while a failing Load_Q_Com returns false, shows a box and signals the end of
 * the program. Most tests share the fixture's loaded client, its database, the recorded boxes and
 * the end signals; the demo check at the end builds its own database.
 */
#include "MailClientFixture.h"

#include "platform/db/FaultInjectingEngine.h"
#include "platform/error/KelError.h"

#include "TestHelpers.h"

#include <functional>

namespace {

// Separates the steps in an error source and the two halves of a log line. It is one character
// long, which the offset of 1 after indexOf() in the load test relies on.
const QString Chain = QStringLiteral("\u00AE");

TEST_F(MailClientTest, OnlyAMailboxTheUserWasGivenBecomesTheAccount)
{
    MailClient::MailData data;
    // The mail is added before a mailbox is chosen, so the account values read back through it
    // below come from the client's current account and not from the moment of adding.
    const int mail =
        client().AddEmail(QStringLiteral("s"), QStringLiteral("b"), false, QDateTime(), QString(), {});
    ASSERT_TRUE(client().SetActiveMailBox(QStringLiteral("Test blobs")));
    ASSERT_TRUE(client().GetEmailData(mail, data));
    EXPECT_EQ(data.EAC_Code, QStringLiteral("10"));
    EXPECT_EQ(data.EAC_Desc, QStringLiteral("Test blobs"));

    // A description holding quotes reaches the query as one literal.
    ASSERT_TRUE(client().SetActiveMailBox(QStringLiteral("O'Neil's box")));
    ASSERT_TRUE(client().GetEmailData(mail, data));
    EXPECT_EQ(data.EAC_Code, QStringLiteral("14"));

    // The mailbox exists but belongs to another user: it is not chosen, and no other stays chosen.
    for (const QString& desc : {QStringLiteral("Not given"), QStringLiteral("No such box"),
                                QStringLiteral("Test blobs' OR 'x'='x")}) {
        // Joined in unquoted, the third description would close the literal early and add a
        // condition that is true for each row, so a mailbox would be found.
        EXPECT_FALSE(client().SetActiveMailBox(desc)) << desc.toStdString();
        // SendEmail serves as the probe for the chosen state. In the first pass O'Neil's box is
        // still chosen beforehand, so it is that pass which shows a failed choice clearing the
        // earlier one.
        const KelError e = raised([&] { client().SendEmail(mail); });
        EXPECT_EQ(e.number(), MailClient::InvalidCall);
        EXPECT_EQ(e.description(), QStringLiteral("MailBox is not initialized!"));
        EXPECT_EQ(e.source(), QStringLiteral("MailHelper::SendEmail") + Chain + QStringLiteral("SendEmail"));
    }
    // The account record keeps the values of the last account found.
    ASSERT_TRUE(client().GetEmailData(mail, data));
    // Filled account fields are therefore no sign that a mailbox is chosen; a failed choice leaves
    // them standing.
    EXPECT_EQ(data.EAC_Desc, QStringLiteral("O'Neil's box"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EML_Mail WHERE EAC_Code = 15")), 0);

    // The user given the other mailbox may choose it.
    MailClient other;
    other.setKelDb(&db());
    other.setU_Code(2);
    ASSERT_TRUE(other.Load_Q_Com());
    EXPECT_TRUE(other.SetActiveMailBox(QStringLiteral("Not given")));
    EXPECT_FALSE(other.SetActiveMailBox(QStringLiteral("Test blobs")));
}

TEST_F(MailClientTest, BlackListTakesDomainsAsGivenAndAddressesTrimmedAndChecked)
{
    // Counts exact matches in mailbox 10, with the mark X for a domain and an empty one for an
    // address. The empty mark has to reach the query as '' because a comparison with NULL would
    // match no row.
    const auto blackListed = [&](const QString& address, const QString& mark) {
        return count(
            QStringLiteral("SELECT COUNT(*) FROM EML_BlackList WHERE EAC_Code = 10 AND EBL_Address = ") +
            client().SqlStr(address) + QStringLiteral(" AND EBL_Domain = ") + client().SqlStr(mark));
    };
    // The address itself is valid, so the refusal can come only from the missing mailbox.
    const KelError none = raised([&] { client().AddIntoBlackList(QStringLiteral("a@b.com"), false); });
    EXPECT_EQ(none.number(), MailClient::InvalidCall);
    EXPECT_EQ(none.description(), QStringLiteral("MailBox is not initialized!"));
    EXPECT_EQ(none.source(),
              QStringLiteral("MailHelper::AddIntoBlackList") + Chain + QStringLiteral("AddIntoBlackList"));

    ASSERT_TRUE(client().SetActiveMailBox(QStringLiteral("Test blobs")));
    client().AddIntoBlackList(QStringLiteral("  spam.example "), true);
    // A list joined by semicolons is stored as one entry, not split: the outer blanks go, those
    // around the semicolon stay.
    client().AddIntoBlackList(QStringLiteral("  a@b.com ; c@d.org  "), false);
    client().AddIntoBlackList(QStringLiteral("o'brien.example"), true);
    // The same entry twice stays one entry.
    client().AddIntoBlackList(QStringLiteral("a@b.com ; c@d.org"), false);
    EXPECT_EQ(blackListed(QStringLiteral("  spam.example "), QStringLiteral("X")), 1);
    EXPECT_EQ(blackListed(QStringLiteral("a@b.com ; c@d.org"), QString()), 1);
    EXPECT_EQ(blackListed(QStringLiteral("o'brien.example"), QStringLiteral("X")), 1);
    // Two domains and one address list make three; the repeated list adds no fourth row.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EML_BlackList WHERE EAC_Code = 10")), 3);

    // Each entry fails as a whole: one has no @, one ends in a semicolon with no address after it,
    // one holds a quote. The message repeats the text as it was passed.
    for (const char* bad : {"not an address", "a@b.com;", "x'y@b.com"}) {
        const KelError e = raised([&] { client().AddIntoBlackList(QString::fromUtf8(bad), false); });
        EXPECT_EQ(e.number(), MailClient::InvalidCall);
        EXPECT_EQ(e.description(), QStringLiteral("Invalid email address:") + QString::fromUtf8(bad));
        EXPECT_EQ(e.source(), QStringLiteral("MailHelper::AddIntoBlackList") + Chain +
                                  QStringLiteral("AddIntoBlackList"));
    }

    // Deleting trims an address just as adding does, so different outer blanks still find the
    // stored row.
    client().DeleteFromBlackList(QStringLiteral(" a@b.com ; c@d.org "), false);
    client().DeleteFromBlackList(QStringLiteral("spam.example"), true);
    EXPECT_EQ(blackListed(QStringLiteral("a@b.com ; c@d.org"), QString()), 0);
    EXPECT_EQ(blackListed(QStringLiteral("  spam.example "), QStringLiteral("X")), 1)
        << "a domain is matched as given, blanks included";
    // Deleting checks the address too, so a malformed one raises an error instead of quietly
    // matching nothing.
    const KelError e = raised([&] { client().DeleteFromBlackList(QStringLiteral("@b.com"), false); });
    EXPECT_EQ(e.source(), QStringLiteral("MailHelper::DeleteFromBlackList") + Chain +
                              QStringLiteral("DeleteFromBlackList"));
}

TEST_F(MailClientTest, MembersRefuseToWorkBeforeLoad)
{
    // Database and user are both set, which leaves the skipped Load_Q_Com as the one thing
    // missing.
    MailClient fresh;
    fresh.setKelDb(&db());
    fresh.setU_Code(User);
    QDir().mkpath(inbox());
    // Taken after the set-up and compared before the look-ups further down, which do query the
    // database and would raise the count.
    const int before = db().faultSeam().requestsSeen();
    // Each name is what the error source carries, which need not be the method's own:
    // SetAppStatusForReadedEmail reports itself as SetAppStatus. Index 0 names no mail in a fresh
    // client, yet NotLoaded is expected, so the load check has to come before the checks on
    // arguments.
    const std::pair<const char*, std::function<void()>> calls[] = {
        {"SetActiveMailBox", [&] { fresh.SetActiveMailBox(QStringLiteral("Test blobs")); }},
        {"AddIntoBlackList", [&] { fresh.AddIntoBlackList(QStringLiteral("a@b.com"), false); }},
        {"DeleteFromBlackList", [&] { fresh.DeleteFromBlackList(QStringLiteral("a@b.com"), false); }},
        {"AddEmail", [&] { fresh.AddEmail(QString(), QString(), false, QDateTime(), QString(), QString()); }},
        {"AddEmailAddress", [&] { fresh.AddEmailAddress(0, QStringLiteral("a@b.com"), MailClient::To, 0); }},
        {"AddAttachment", [&] { fresh.AddAttachment(0, inbox(), QStringLiteral("x")); }},
        {"SendEmail", [&] { fresh.SendEmail(0); }},
        {"ClearData", [&] { fresh.ClearData(); }},
        {"ReadEmails", [&] { fresh.ReadEmails(QStringLiteral("N"), QString(), -1); }},
        {"GetEmailData",
         [&] {
             MailClient::MailData data;
             fresh.GetEmailData(0, data);
         }},
        {"GetEmailAddresses", [&] { fresh.GetEmailAddresses(0, MailClient::To, QStringLiteral(";")); }},
        {"GetNumberOfAttachments", [&] { fresh.GetNumberOfAttachments(0); }},
        {"GetAppStatus", [&] { fresh.GetAppStatus(0); }},
        {"SetAppStatus", [&] { fresh.SetAppStatusForReadedEmail(-1, QStringLiteral("X"), 1); }},
        {"GetAttachment", [&] { fresh.GetAttachment(0, 0, inbox(), QString(), false); }},
    };
    for (const auto& [member, call] : calls) {
        const KelError e = raised(call);
        EXPECT_EQ(e.number(), MailClient::NotLoaded) << member;
        // Nothing follows the separator here, whereas a missing mailbox repeats the member's name
        // after it.
        EXPECT_EQ(e.source(), QStringLiteral("MailHelper::") + QString::fromUtf8(member) + Chain) << member;
    }
    // The index check answers false instead of raising an error, so it can be called before
    // loading.
    EXPECT_FALSE(fresh.CheckMailIndex(0));
    EXPECT_EQ(db().faultSeam().requestsSeen(), before) << "the refused members sent nothing to the database";
    // The look-ups need only the database object, the check nothing.
    EXPECT_EQ(fresh.GetUCodeForAddress(QStringLiteral("hanna.keller@example.com")), 2);
    EXPECT_EQ(fresh.GetAddressForUCode(3), QStringLiteral("marc.dubois@example.com"));
    EXPECT_TRUE(fresh.IsEmailValid(QStringLiteral("a@b.com")));
}

TEST_F(MailClientTest, LoadFailuresAreLoggedShownAndEndTheProgram)
{
    struct Case
    {
        const char* label;
        // Brings the client to the point where the next Load_Q_Com must fail; the "twice" case
        // already does its successful load in here.
        std::function<void(MailClient&)> prepare;
        int number;
        // Both set-up failures share number 2505 and the description, so the text after the
        // separator is what tells them apart.
        const char* chain;
        const char* description;
        // False where no database was set, as there is then nothing to write the line through. A
        // missing user does not prevent logging.
        bool logged;
    };
    const Case cases[] = {
        {"twice",
         [&](MailClient& c) {
             c.setKelDb(&db());
             c.setU_Code(User);
             ASSERT_TRUE(c.Load_Q_Com());
         },
         2502, ".Load_Q_Com\u00AE", "MailClient is loaded already", true},
        {"no_database", [&](MailClient& c) { c.setU_Code(User); }, 2505,
         ".Load_Q_Com\u00AEKelDb not initialized", "MailClient is not initialized", false},
        {"no_user", [&](MailClient& c) { c.setKelDb(&db()); }, 2505,
         ".Load_Q_Com\u00AEUserCode not initialized", "MailClient is not initialized", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Boxes are cleared for each case, while end signals and log lines add up and are
        // therefore compared with counts taken beforehand.
        m_boxes.clear();
        const int ends = m_end.count();
        const int lines = int(logLines().size());
        MailClient loaded;
        c.prepare(loaded);
        EXPECT_FALSE(loaded.Load_Q_Com());
        EXPECT_EQ(m_end.count(), ends + 1);
        const QString chain = QString::fromUtf8(c.chain);
        const QString description = QString::fromUtf8(c.description);
        ASSERT_EQ(m_boxes.shown().size(), 1u);
        EXPECT_EQ(m_boxes.shown().front().title, QStringLiteral("Error message: .Load_Q_Com"));
        EXPECT_EQ(m_boxes.shown().front().buttons, MessageBox::vbOKOnly);
        EXPECT_EQ(m_boxes.shown().front().icon, 0);
        EXPECT_EQ(m_boxes.shown().front().text,
                  QStringLiteral("Error occured, please contact IT. Application will now shutdown.\r\n") +
                      chain + QStringLiteral("\r\nDescription: ") + description);
        const QStringList now = logLines();
        ASSERT_EQ(now.size(), lines + (c.logged ? 1 : 0));
        if (c.logged) {
            // The part after the separator is repeated at the end. For "no_user" the line closes
            // with "2505 : MailClient is not initialized - UserCode not initialized"; for "twice"
            // that part is empty, and trimming leaves the line ending in " -".
            EXPECT_EQ(now.last(), QStringLiteral("MailClient exception raised. Err.Number:%1, Err.Source:%2, "
                                                 "Err.Description %3.\u00AE%1 : %3 - %4")
                                      .arg(c.number)
                                      .arg(chain, description, chain.mid(chain.indexOf(Chain) + 1))
                                      .trimmed());
        }
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT Log_App FROM Q_Log ORDER BY Log_Code DESC")).toString(),
              QStringLiteral("MailClient qelmgr 2.3.14"));

    // A log line that cannot be written changes nothing of what is shown.
    m_boxes.clear();
    // Makes the write of the log line fail, so the box must still carry the load error and not the
    // one from logging.
    db().faultSeam().failMatching(QStringLiteral("Q_log_ins"), 1222);
    MailClient twice;
    twice.setKelDb(&db());
    twice.setU_Code(User);
    ASSERT_TRUE(twice.Load_Q_Com());
    EXPECT_FALSE(twice.Load_Q_Com());
    ASSERT_EQ(m_boxes.shown().size(), 1u);
    EXPECT_TRUE(
        m_boxes.shown().front().text.endsWith(QStringLiteral("Description: MailClient is loaded already")));
}

TEST_F(MailClientTest, DatabaseObjectIsKeptAgainstNullAndReleasedByUnload)
{
    // Passing null leaves the earlier database in place, which the successful choice on the next
    // line depends on.
    client().setKelDb(nullptr);
    EXPECT_TRUE(client().SetActiveMailBox(QStringLiteral("Test blobs")));
    client().Unload_Q_Com();
    // The error is ObjectNotSet and not NotLoaded: unloading lets go of the database but does not
    // reset the loaded state.
    const KelError e = raised([&] { client().SetActiveMailBox(QStringLiteral("Test blobs")); });
    EXPECT_EQ(e.number(), MailClient::ObjectNotSet);
    // Loaded stays loaded: a second set-up on the same object is refused.
    client().setKelDb(&db());
    EXPECT_FALSE(client().Load_Q_Com());
    EXPECT_EQ(m_end.count(), 1);

    MailClient never;
    // Unloading a client that was never loaded passes quietly and gives no further end signal.
    never.Unload_Q_Com();
    EXPECT_EQ(m_end.count(), 1);
}

TEST_F(MailClientTest, SqlStrQuotesEveryTextAndOnlyNullIsNull)
{
    // Value, width, log flag, expected literal. Width 0 means no limit and keeps the blanks. With
    // a width, blanks are trimmed first, then the text is cut, and quotes are doubled last: " it's
    // " at width 3 becomes it's, then it', then 'it'''. The width thus counts characters of the
    // text itself, and a cut cannot split a doubled quote. A default Value gives '', unlike
    // Value::null().
    const std::tuple<Value, int, bool, const char*> cases[] = {
        {Value("NULL"), 0, true, "'NULL'"},
        {Value("null"), 0, true, "'null'"},
        {Value::null(), 0, true, "NULL"},
        {Value(""), 0, true, "''"},
        {Value(), 0, true, "''"},
        {Value("O'Brien"), 0, true, "'O''Brien'"},
        {Value("  abcdef "), 0, true, "'  abcdef '"},
        {Value("  abcdef "), 3, false, "'abc'"},
        {Value("  ab  "), 3, true, "'ab'"},
        {Value(" it's "), 3, false, "'it'''"},
        {Value(77), 0, true, "'77'"},
    };
    for (const auto& [value, width, log, expected] : cases)
        EXPECT_EQ(client().SqlStr(value, width, log), QString::fromUtf8(expected)) << expected;
    EXPECT_TRUE(logLines().isEmpty()) << "only a cut with the log flag writes a line";

    EXPECT_EQ(client().SqlStr(QStringLiteral("  abcdef "), 3, true), QStringLiteral("'abc'"));
    const QStringList lines = logLines();
    ASSERT_EQ(lines.size(), 1);
    // The original is quoted after trimming, without its blanks. With no error pending, the second
    // half holds number 0 and empty texts.
    EXPECT_EQ(lines.first(), QStringLiteral("Value trimmed (3) 'abcdef' to 'abc'\u00AE0 :  -"));

    // A line beyond 4000 characters is stored cut, its quotes intact.
    const QString longText = QStringLiteral("it's ") + QString(5000, QLatin1Char('x'));
    client().SqlStr(longText, 4500, true);
    const QString stored = logLines().last();
    EXPECT_EQ(stored.size(), 4000);
    EXPECT_TRUE(stored.startsWith(QStringLiteral("Value trimmed (4500) 'it's xxx")));
}

} // namespace

namespace {

// The demo as the shipment list meets it: the mailbox its one DC_MailBox row names is one every
// active demo user has been given, so that it is chosen whoever logs in.
TEST(DemoMailbox, EveryActiveDemoUserMayUseTheMailboxOfDcMailBox)
{
    TestDatabase database;
    ASSERT_TRUE(database.isReady());
    KelDb& db = database.db();
    // Collects the first field of each row as text. First() positions the cursor and its result
    // keeps the loop from reading an empty result; after that Eof() ends it.
    const auto column = [&](const QString& query) {
        QStringList values;
        const int cursor = db.OpenSQL(query);
        EXPECT_GT(cursor, 0) << query.toStdString();
        for (bool more = db.First(cursor); more && !db.Eof(cursor); db.Next(cursor))
            values << db.GetFields(cursor, Value(0)).toString();
        db.Close(cursor);
        return values;
    };
    const QStringList mailbox =
        column(QStringLiteral("SELECT cfg_value FROM Q_Config WHERE cfg_key = 'DC_MailBox'"));
    // Has to stop the test on failure, since first() is called on this list below.
    ASSERT_EQ(mailbox.size(), 1) << "one row for the key";
    const QStringList users =
        column(QStringLiteral("SELECT U_Code FROM GEN_Systems_Users WHERE U_Active = 1"));
    // Without users the loop would check nothing and the test would still pass.
    ASSERT_FALSE(users.isEmpty());
    for (const QString& user : users) {
        // Declared before the client, so it is destroyed after it and covers the client's whole
        // life.
        MessageBox::Script boxes;
        // Each user needs a new client, because a loaded one refuses a second Load_Q_Com even
        // after unloading.
        MailClient client;
        client.setKelDb(&db);
        client.setU_Code(user.toInt());
        ASSERT_TRUE(client.Load_Q_Com());
        EXPECT_TRUE(client.SetActiveMailBox(mailbox.first())) << "user " << user.toStdString();
        client.Unload_Q_Com();
    }
}

} // namespace

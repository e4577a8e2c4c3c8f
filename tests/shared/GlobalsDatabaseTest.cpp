/*
 * Exercises the Globals helpers that work on a database: checked statements and queries, the log
 * writer, the stored message texts and the code page lookup. A test that needs a database builds
 * its own TestDatabase, often with extra SQL that adds rows or removes a table to force a failure.
 * Raised errors are caught by raised() and compared by number, description and source. Message
 * boxes and the program's end are caught by local objects, which must be declared before the call
 * they watch. The suites are instantiated by the macros at the end.
 */
#include "EngineTest.h"
#include "platform/db/KelDb.h"
#include "platform/error/KelError.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/ProgramEnd.h"
#include "platform/ui/ProgramFacts.h"
#include "shared/Globals.h"

#include "TestHelpers.h"

#include <gtest/gtest.h>

using namespace Globals;

namespace {

// This fixture and the three after it add nothing to EngineTest; they give each group of tests a
// suite name of its own, which the macros at the end refer to.
class SafeStatements : public EngineTest
{
};
class DatabaseLog : public EngineTest
{
};
class MessageTexts : public EngineTest
{
};
class CodePageOfLanguage : public EngineTest
{
};

// Program facts the log and the boxes show, put back after each test.
class FactsScope
{
public:
    FactsScope()
    {
        // Title and version together form the "qelmgr 2.3.14" expected below in log lines and box
        // titles, so a change here changes those strings too.
        ProgramFacts::setTitle(QStringLiteral("qelmgr"));
        ProgramFacts::setVersion(2, 3, 14);
    }
    // Runs in the destructor so that the facts are also put back when an ASSERT leaves the test
    // early.
    ~FactsScope() { ProgramFacts::reset(); }
};

// Gives default options except for the extra statements, which shape the database before the test
// starts.
TestDatabase::Options withSql(QStringList statements)
{
    TestDatabase::Options options;
    options.extraSql = std::move(statements);
    return options;
}

TEST_P(SafeStatements, FailedStatementRaises666WithTheDatabaseErrorsAndTheChainedSource)
{
    TestDatabase t;
    ASSERT_TRUE(t.isReady());
    const QString statement = QStringLiteral("UPDATE No_Such_Table SET x = 1");
    const KelError e = raised([&] { ExecuteSQLSafe(t.db(), statement, -1); });
    EXPECT_EQ(e.number(), 666);
    // The lists are read before the next statement runs, since a successful one empties them.
    const Value codeList = t.db().SQLErrorCodes();
    const Value textList = t.db().SQLErrorMessages();
    ASSERT_TRUE(codeList.isArray());
    ASSERT_TRUE(textList.isArray());
    QStringList codes, texts;
    for (const Value& v : codeList.items())
        codes << v.toString();
    for (const Value& v : textList.items())
        texts << v.toString();
    // Without this check, an empty list would make the comparisons below agree on almost nothing.
    ASSERT_FALSE(texts.isEmpty());
    // Compared without regard to case because engines may fold an unquoted table name, as
    // PostgreSQL does to lower case.
    EXPECT_TRUE(texts.join(QString()).contains(QStringLiteral("No_Such_Table"), Qt::CaseInsensitive));
    EXPECT_EQ(e.description(), codes.join(QStringLiteral("\u00A9")) + QStringLiteral("\u00AE") +
                                   texts.join(QStringLiteral("\u00A9")));
    EXPECT_EQ(e.source(), QStringLiteral("Global::ExecuteSQLSafe\u00AESQL : ") + statement);
    // GetDbError shows the same two lists in another layout: codes joined by commas, a line break,
    // then one text per line.
    EXPECT_EQ(GetDbError(t.db()), codes.join(QLatin1Char(',')) + QStringLiteral("\r\n") + texts.join("\r\n"));
    // A successful call clears the lists.
    ExecuteSQLSafe(t.db(), QStringLiteral("UPDATE Language SET Code_Page = Code_Page"));
    // With both lists empty, GetDbError falls back to this fixed text.
    EXPECT_EQ(GetDbError(t.db()), QStringLiteral("Unknown error"));

    const QString query = QStringLiteral("SELECT nothing FROM No_Such_Table");
    const KelError q = raised([&] { OpenSQLSafe(t.db(), query, -1); });
    EXPECT_EQ(q.number(), 666);
    EXPECT_TRUE(q.description().contains(QStringLiteral("\u00AE")));
    EXPECT_EQ(q.source(), QStringLiteral("Global::OpenSQLSafe\u00AESQL : ") + query);
}

TEST_P(SafeStatements, RowCountsAreCheckedOnlyWhenAsked)
{
    TestDatabase t;
    ASSERT_TRUE(t.isReady());
    // One statement matches no row and the other exactly one. Neither changes Language_Code, so
    // both match the same number of rows however often the cases run them.
    const QString none = QStringLiteral("UPDATE Language SET Language_Name = 'x' WHERE Language_Code = 'Q'");
    const QString one =
        QStringLiteral("UPDATE Language SET Language_Name = 'English' WHERE Language_Code = 'E'");
    // 667 and 668 differ only by the count flag.
    struct CountCase
    {
        QString statement;
        qint64 expected;
        bool flag;
        int number;
        const char* description;
    };
    // The description reads expected<>actual: expecting 1 from the statement that matches nothing
    // gives "1<>0". The third case shows that an expected 0 is a real count and is checked.
    const CountCase cases[] = {
        {none, 1, false, 668, "1<>0"},
        {none, 1, true, 667, "1<>0"},
        {one, 0, false, 668, "0<>1"},
        {one, 3, true, 667, "3<>1"},
    };
    for (const auto& [statement, expected, flag, number, description] : cases) {
        // Named again for the lambda: not every compiler lets one capture a structured binding.
        const QString& sql = statement;
        const qint64 rows = expected;
        const bool checked = flag;
        const KelError e = raised([&] { ExecuteSQLSafe(t.db(), sql, rows, checked); });
        EXPECT_EQ(e.number(), number) << description;
        EXPECT_EQ(e.description(), QString::fromUtf8(description));
        EXPECT_EQ(e.source(), QStringLiteral("Global::ExecuteSQLSafe\u00AESQL : ") + statement);
    }
    // A count of -1 switches the check off, so the statement that matches nothing passes. With 0
    // the check runs and agrees, and the flag makes no difference when the count is right.
    EXPECT_NO_THROW(ExecuteSQLSafe(t.db(), none, -1));
    EXPECT_NO_THROW(ExecuteSQLSafe(t.db(), none, 0));
    EXPECT_NO_THROW(ExecuteSQLSafe(t.db(), one, 1, true));
}

TEST_P(SafeStatements, OpenSQLSafeRaises669AndClosesTheCursorItOpened)
{
    // X and Y are the two rows the query below selects, so its row count is known to be 2.
    TestDatabase t(withSql({QStringLiteral("INSERT INTO Language (Language_Code, Language_Name, Code_Page) "
                                           "VALUES ('X', 'One', 1252), ('Y', 'Two', 1252)")}));
    ASSERT_TRUE(t.isReady());
    const QString two =
        QStringLiteral("SELECT Language_Code FROM Language WHERE Language_Code IN ('X', 'Y')");
    // Cursor numbers rise by one and are never reused: the probe tells the number of the next one.
    const int probe = t.db().OpenSQL(QStringLiteral("SELECT 1"));
    ASSERT_GT(probe, 0);
    t.db().Close(probe);
    const KelError e = raised([&] { OpenSQLSafe(t.db(), two, 1); });
    EXPECT_EQ(e.number(), 669);
    EXPECT_EQ(e.description(), QStringLiteral("1<>2"));
    EXPECT_EQ(e.source(), QStringLiteral("Global::OpenSQLSafe\u00AESQL : ") + two);
    // The refused query took the number after the probe, and a closed cursor reports no fields.
    // With a probe of 4, the refused cursor was 5 and the next one must be 6.
    EXPECT_EQ(t.db().FieldCount(probe + 1), 0) << "the cursor of the refused query is still open";

    const int cursor = OpenSQLSafe(t.db(), two, 2);
    EXPECT_EQ(cursor, probe + 2);
    EXPECT_EQ(t.db().RowCount(cursor), 2);
    t.db().Close(cursor);
    // Without an expected count the query is accepted whatever its number of rows.
    const int any = OpenSQLSafe(t.db(), two);
    EXPECT_EQ(t.db().RowCount(any), 2);
    t.db().Close(any);
}

TEST_P(DatabaseLog, StatementFillsEachPlaceholderOnce)
{
    FactsScope facts;
    // The application text is prefix, blank, title and version. The message is trimmed and its
    // quote doubled, while the $APP$ and $MSG$ inside it survive: text already filled in is not
    // searched for placeholders again.
    EXPECT_EQ(
        LogStatement(7, QStringLiteral("DC_Sample"), QStringLiteral("  Nr:5,Desc: it's $APP$ and $MSG$  "),
                     QStringLiteral("E")),
        QStringLiteral("EXEC Q_log_ins 7,'E','Nr:5,Desc: it''s $APP$ and $MSG$','DC_Sample qelmgr 2.3.14'"));
    // The application text is cut to 50 and the message to 4000 before the quotes are doubled.
    const QString longPrefix = QString(60, QLatin1Char('P'));
    // These 4004 characters are cut to 3999 m's and the quote. Doubling then makes two quotes, and
    // the closing one of the literal makes the three expected below. The 60 P's likewise fill the
    // 50 characters of the application text, leaving no room for title and version.
    const QString longMessage = QString(3999, QLatin1Char('m')) + QStringLiteral("'tail");
    EXPECT_EQ(LogStatement(-1, longPrefix, longMessage, QStringLiteral("W")),
              QStringLiteral("EXEC Q_log_ins -1,'W','") + QString(3999, QLatin1Char('m')) +
                  QStringLiteral("'''") + QStringLiteral(",'") + QString(50, QLatin1Char('P')) +
                  QStringLiteral("'"));
    // An empty prefix leaves the blank before the title, and trimming takes it away.
    EXPECT_EQ(LogStatement(0, QString(), QStringLiteral("x"), QStringLiteral("E")),
              QStringLiteral("EXEC Q_log_ins 0,'E','x','qelmgr 2.3.14'"));
    // Only blanks are trimmed: tabs and line breaks at either end belong to the text.
    EXPECT_EQ(LogStatement(1, QStringLiteral("\tGrid"), QStringLiteral(" \tline one\r\nline two\r\n "),
                           QStringLiteral("E")),
              QStringLiteral("EXEC Q_log_ins 1,'E','\tline one\r\nline two\r\n','\tGrid qelmgr 2.3.14'"));
}

TEST_P(DatabaseLog, LineIsStoredAsGiven)
{
    FactsScope facts;
    TestDatabase t;
    ASSERT_TRUE(t.isReady());
    MessageBox::Script boxes;
    LogMessage(t.db(), 3, QStringLiteral("VobSample"), QStringLiteral(" Oops 'x' $APP$ "));
    // A failed write would show a box, so none means the line went in.
    EXPECT_TRUE(boxes.shown().empty());
    // Newest line first, so the fields read below are those of the line just written even if the
    // table held others.
    const int cursor = t.db().OpenSQL(
        QStringLiteral("SELECT U_Code, Log_Type, Log_Message, Log_App FROM Q_Log ORDER BY Log_Code DESC"));
    ASSERT_GT(cursor, 0);
    ASSERT_GE(t.db().RowCount(cursor), 1);
    EXPECT_EQ(t.db().GetFields(cursor, QStringLiteral("U_Code")).toInt(), 3);
    // LogMessage was given no type, so this is its default.
    EXPECT_EQ(t.db().GetFields(cursor, QStringLiteral("Log_Type")).toString(), QStringLiteral("E"));
    // The outer blanks are gone and the quotes are single again: the doubling exists only in the
    // statement, not in the stored text.
    EXPECT_EQ(t.db().GetFields(cursor, QStringLiteral("Log_Message")).toString(),
              QStringLiteral("Oops 'x' $APP$"));
    EXPECT_EQ(t.db().GetFields(cursor, QStringLiteral("Log_App")).toString(),
              QStringLiteral("VobSample qelmgr 2.3.14"));
    t.db().Close(cursor);
}

// With the log table dropped, the write itself fails. The call leaves out the last argument, which
// shows that ending the program is the default.
TEST_P(DatabaseLog, FatalFailureShowsTheMessageAndEndsTheProgram)
{
    FactsScope facts;
    TestDatabase t(withSql({QStringLiteral("DROP TABLE Q_Log")}));
    ASSERT_TRUE(t.isReady());
    MessageBox::Script boxes;
    ProgramEnd::Observer end;
    LogMessage(t.db(), 3, QStringLiteral("DC_Customer"), QStringLiteral("DC_Customer exception. Nr:5"));
    ASSERT_EQ(boxes.shown().size(), 1u);
    const MessageBox::Shown& box = boxes.shown().front();
    const QString prefix = QStringLiteral(
        "A fatal error occured. Unable to log error into database, the application will be closed. Please "
        "report "
        "the following message to your IT support: \r\nDC_Customer exception. Nr:5 - DC_Customer qelmgr "
        "2.3.14LogMessage exception 666-");
    // Only the fixed part is compared, since what follows "666-" is the database's own wording.
    // The next check makes sure that something does follow.
    EXPECT_TRUE(box.text.startsWith(prefix)) << box.text.toStdString();
    EXPECT_GT(box.text.size(), prefix.size()) << "the database's own error is missing";
    EXPECT_EQ(box.icon, MessageBox::vbCritical);
    EXPECT_EQ(box.buttons, MessageBox::vbOKOnly);
    EXPECT_EQ(box.title, QStringLiteral("qelmgr 2.3.14"));
    EXPECT_TRUE(end.asked());
}

// The counterpart of the test above: passing false as the last argument changes the opening words
// of the box and leaves the program running.
TEST_P(DatabaseLog, FailureWithoutTheFatalFlagKeepsTheConnection)
{
    FactsScope facts;
    TestDatabase t(withSql({QStringLiteral("DROP TABLE Q_Log")}));
    ASSERT_TRUE(t.isReady());
    MessageBox::Script boxes;
    ProgramEnd::Observer end;
    LogMessage(t.db(), 3, QStringLiteral("FilterDlg"), QStringLiteral("lost"), QStringLiteral("E"), false);
    EXPECT_FALSE(end.asked());
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_TRUE(boxes.shown().front().text.startsWith(
        QStringLiteral("Unable to log error into database. Please report the following message to your IT "
                       "support: \r\nlost - FilterDlg qelmgr 2.3.14LogMessage exception 666-")))
        << boxes.shown().front().text.toStdString();
    EXPECT_EQ(boxes.shown().front().icon, MessageBox::vbCritical);
    EXPECT_TRUE(t.db().IsConnected());
    // A real query shows that the connection still answers after the failed write, beyond what
    // IsConnected() reports.
    const int cursor = OpenSQLSafe(t.db(), QStringLiteral("SELECT Code_Page FROM Language"));
    EXPECT_GT(t.db().RowCount(cursor), 0);
    t.db().Close(cursor);
}

// Message 9001 exists in three languages, 9002 has an empty text and 9003 exists in German only;
// the tests below rely on these gaps to reach the default text.
TestDatabase::Options messageRows()
{
    return withSql({QStringLiteral(
        "INSERT INTO Error_Message (Language_Code, MsgID, Message_Text) VALUES "
        "('E', 9001, 'Select a sample first.'), ('D', 9001, 'Bitte zuerst ein Muster w\u00e4hlen.'), "
        "('F', 9001, 'Choisissez d''abord un \u00e9chantillon.'), ('E', 9002, ''), ('D', 9003, 'Nur "
        "Deutsch')")});
}

TEST_P(MessageTexts, StoredTextOrTheDefault)
{
    TestDatabase t(messageRows());
    ASSERT_TRUE(t.isReady());
    const QString fallback = QStringLiteral("#Select a sample.");
    // The language code matches in either case. An empty stored text counts as missing, and a
    // message absent in the asked language gives the default rather than another language's text:
    // 9003 has a German row, yet E and F do not get it. A language value containing quotes finds
    // nothing and gives the default as well.
    const std::tuple<const char*, int, const char*> cases[] = {
        {"E", 9001, "Select a sample first."},
        {"D", 9001, "Bitte zuerst ein Muster w\u00e4hlen."},
        {"F", 9001, "Choisissez d'abord un \u00e9chantillon."},
        {"e", 9001, "Select a sample first."},
        {"E", 9002, "#Select a sample."},
        {"E", 9003, "#Select a sample."},
        {"F", 9003, "#Select a sample."},
        {"Q", 9001, "#Select a sample."},
        {"E' OR '1'='1", 9001, "#Select a sample."},
    };
    for (const auto& [language, number, expected] : cases)
        EXPECT_EQ(GetMsgText(t.db(), QString::fromUtf8(language), number, fallback),
                  QString::fromUtf8(expected))
            << language << " " << number;
    EXPECT_EQ(MousePointer::current(), MousePointer::Default);
}

TEST_P(MessageTexts, QueryThatGivesNoCursorGivesTheDefault)
{
    TestDatabase t(withSql({QStringLiteral("DROP TABLE Error_Message")}));
    ASSERT_TRUE(t.isReady());
    // Set to the hourglass first, so that the default pointer at the end can only come from
    // GetMsgText. The failed query must not raise either, as the caller still needs a text to
    // show.
    MousePointer::set(MousePointer::Hourglass);
    EXPECT_EQ(GetMsgText(t.db(), QStringLiteral("E"), 1, QStringLiteral("#x")), QStringLiteral("#x"));
    EXPECT_EQ(MousePointer::current(), MousePointer::Default);
}

TEST_P(MessageTexts, ShowDbMsgAddsTheExtraLineAndItsTitle)
{
    FactsScope facts;
    TestDatabase t(messageRows());
    ASSERT_TRUE(t.isReady());
    // One answer is scripted, for the first box; the later boxes offer only OK and the second is
    // checked to return it.
    MessageBox::Script boxes({MessageBox::vbNo});
    // Buttons and icon travel in one sum and are checked separately below. The extra text loses
    // its outer blanks before it goes on the second line.
    EXPECT_EQ(ShowDbMsg(&t.db(), QStringLiteral("D"), 9001, QStringLiteral("#default"),
                        QStringLiteral("  S-100  "), MessageBox::vbYesNo + MessageBox::vbQuestion),
              MessageBox::vbNo);
    // Message 9003 has no English row, so the default is shown, here under a title given by the
    // caller.
    EXPECT_EQ(ShowDbMsg(&t.db(), QStringLiteral("E"), 9003, QStringLiteral("#default"), QString(),
                        MessageBox::vbOKOnly, QStringLiteral("Samples")),
              MessageBox::vbOK);
    ShowDbMsg(&t.db(), QStringLiteral("E"), 9001, QStringLiteral("#default"), QStringLiteral(" \tS-100\r\n "),
              MessageBox::vbOKOnly);
    ASSERT_EQ(boxes.shown().size(), 3u);
    // Only blanks are trimmed from the extra text.
    EXPECT_EQ(boxes.shown()[2].text, QStringLiteral("Select a sample first.\r\n\tS-100\r\n"));
    EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("Bitte zuerst ein Muster w\u00e4hlen.\r\nS-100"));
    EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("Trelvin Online"));
    EXPECT_EQ(boxes.shown()[0].buttons, MessageBox::vbYesNo);
    EXPECT_EQ(boxes.shown()[0].icon, MessageBox::vbQuestion);
    // The line break after the message is added even when the extra text is empty.
    EXPECT_EQ(boxes.shown()[1].text, QStringLiteral("#default\r\n"));
    EXPECT_EQ(boxes.shown()[1].title, QStringLiteral("Samples"));
    EXPECT_EQ(MousePointer::current(), MousePointer::Default);
}

TEST_P(MessageTexts, ShowDbMsgWithoutAConnectionShowsTheDefault)
{
    TestDatabase t(messageRows());
    ASSERT_TRUE(t.isReady());
    // Message 9001 is stored in English, so seeing the default in both boxes shows that the table
    // was not consulted, first with a closed connection and then with no database at all.
    t.db().Disconnect();
    MessageBox::Script boxes;
    ShowDbMsg(&t.db(), QStringLiteral("E"), 9001, QStringLiteral("#Select a sample."), QString(), 0);
    ShowDbMsg(nullptr, QStringLiteral("E"), 9001, QStringLiteral("#Select a sample."), QStringLiteral("x"),
              0);
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("#Select a sample.\r\n"));
    EXPECT_EQ(boxes.shown()[1].text, QStringLiteral("#Select a sample.\r\nx"));
}

TEST_P(CodePageOfLanguage, ReadsTheLanguageTable)
{
    TestDatabase t(withSql({QStringLiteral(
        "INSERT INTO Language (Language_Code, Language_Name, Code_Page) VALUES ('R', 'Russian', 1251)")}));
    ASSERT_TRUE(t.isReady());
    // The code page is a number in the table but comes back as text.
    EXPECT_EQ(GetCodePageFromLanguage(t.db(), QStringLiteral("E")), QStringLiteral("1252"));
    EXPECT_EQ(GetCodePageFromLanguage(t.db(), QStringLiteral("R")), QStringLiteral("1251"));
    const KelError missing = raised([&] { GetCodePageFromLanguage(t.db(), QStringLiteral("Z")); });
    // The lookup requires exactly one row, so an unknown language raises the row count error
    // instead of giving some default code page.
    EXPECT_EQ(missing.number(), 669);
    EXPECT_EQ(missing.description(), QStringLiteral("1<>0"));
    const KelError quoted = raised([&] { GetCodePageFromLanguage(t.db(), QStringLiteral("E' OR 'a'='a")); });
    EXPECT_EQ(quoted.number(), 669);
}

// Renaming the table makes the query itself fail, which gives 666 instead of the 669 of a missing
// row. The source here holds only the statement, without the helper's name that the SafeStatements
// tests expect in front.
TEST_P(CodePageOfLanguage, FailedQueryRaisesToTheCaller)
{
    TestDatabase t(withSql({QStringLiteral("ALTER TABLE Language RENAME TO Language_Gone")}));
    ASSERT_TRUE(t.isReady());
    const KelError e = raised([&] { GetCodePageFromLanguage(t.db(), QStringLiteral("E")); });
    EXPECT_EQ(e.number(), 666);
    EXPECT_EQ(e.source(), QStringLiteral("SQL : SELECT Code_Page FROM Language WHERE Language_Code = 'E'"));
}

// A TEST_P suite runs only when it is instantiated, so a new fixture in this group needs a line of
// its own here.
KEL_ON_EVERY_ENGINE(SafeStatements);
KEL_ON_EVERY_ENGINE(DatabaseLog);
KEL_ON_EVERY_ENGINE(MessageTexts);
KEL_ON_EVERY_ENGINE(CodePageOfLanguage);

} // namespace

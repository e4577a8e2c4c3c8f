#pragma once

#include "TestDatabase.h"
#include "platform/db/KelDb.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ProgramEnd.h"
#include "platform/ui/ProgramFacts.h"
#include "shared/MailClient.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <memory>

// A demo database with one test mailbox per outbox storage mode, all given to user 1, and a
// loaded client of user 1. Boxes are answered from a script and a program end is recorded.
class MailClientTest : public ::testing::Test
{
protected:
    static constexpr int User = 1;

    static TestDatabase::Options mailboxes()
    {
        TestDatabase::Options options;
        options.extraSql = {
            QStringLiteral("INSERT INTO EML_MailBox (EAC_Code, EAC_Desc, EAC_Name, EAC_EMailAddress, "
                           "EAC_StorageOutbox, EAC_DirectoryOutbox, EAC_CheckInterval) VALUES "
                           "(10, 'Test blobs', 'Blobs', 'blobs@example.com', 'S', '', 3), "
                           "(11, 'Test files', 'Files', 'files@example.com', 'D', '', 4), "
                           "(12, 'Test none', 'None', 'none@example.com', 'I', '', 5), "
                           "(13, 'Test unknown', 'Unknown', 'unknown@example.com', 'X', '', 6), "
                           "(14, 'O''Neil''s box', 'Quoted', 'oneil@example.com', 'S', '', 7), "
                           "(15, 'Not given', 'Nobody', 'nobody@example.com', 'S', '', 8)"),
            QStringLiteral("INSERT INTO EML_MailBoxUser (EAC_Code, U_Code) VALUES (10, 1), (11, 1), (12, 1), "
                           "(13, 1), (14, 1), (15, 2)"),
            // A user known only by the other address, one with a quote in it, and one without any.
            QStringLiteral(
                "INSERT INTO GEN_Systems_Users (U_Code, U_Login_name, U_Name, U_Language, U_Email_Quarnel, "
                "U_email_others, U_Active) VALUES "
                "(5, 'pobrien', 'Pat O''Brien', 'E', '', 'pat.o''brien@example.com', 1), "
                "(6, 'nomail', 'No Mail', 'E', NULL, NULL, 1)"),
        };
        return options;
    }

    MailClientTest() : m_database(mailboxes())
    {
        ProgramFacts::setTitle(QStringLiteral("qelmgr"));
        ProgramFacts::setVersion(2, 3, 14);
        // The files mailbox keeps its copies in a folder of this test.
        QDir().mkpath(outbox());
        EXPECT_TRUE(db().ExecuteSQL(QStringLiteral("UPDATE EML_MailBox SET EAC_DirectoryOutbox = ") +
                                    client().SqlStr(outbox()) + QStringLiteral(" WHERE EAC_Code = 11")));
    }
    ~MailClientTest() override { ProgramFacts::reset(); }

    void SetUp() override
    {
        ASSERT_TRUE(m_database.isReady());
        m_client.setKelDb(&db());
        m_client.setU_Code(User);
        ASSERT_TRUE(m_client.Load_Q_Com());
    }

    KelDb& db() { return m_database.db(); }
    MailClient& client() { return m_client; }
    const TestDatabase& database() const { return m_database; }

    QString outbox() const { return m_folder.filePath(QStringLiteral("outbox")); }
    QString inbox() const { return m_folder.filePath(QStringLiteral("in")); }
    QString folder(const QString& name) const
    {
        const QString path = m_folder.filePath(name);
        QDir().mkpath(path);
        return path;
    }

    // A file of the test with the given content.
    QString file(const QString& name, const QByteArray& content, const QString& in = QStringLiteral("files"))
    {
        QFile f(QDir(folder(in)).filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        return f.fileName();
    }

    // The first value of a query, read through a second connection to the same database, so
    // that it works after the client disconnected the shared one.
    Value scalar(const QString& query)
    {
        KelDb reader;
        EXPECT_TRUE(m_database.connect(reader));
        const int cursor = reader.OpenSQL(query);
        EXPECT_GT(cursor, 0) << query.toStdString() << " " << reader.LastErrorMessage().toStdString();
        const Value value = reader.RowCount(cursor) > 0 ? reader.GetFields(cursor, Value(0)) : Value();
        reader.Close(cursor);
        return value;
    }
    int count(const QString& query) { return scalar(query).toInt(); }

    // The rows of a query, each as its values joined by "|", Null written NULL.
    QStringList rows(const QString& query)
    {
        KelDb reader;
        EXPECT_TRUE(m_database.connect(reader));
        const int cursor = reader.OpenSQL(query);
        EXPECT_GT(cursor, 0) << query.toStdString() << " " << reader.LastErrorMessage().toStdString();
        QStringList result;
        for (bool more = reader.First(cursor); more && !reader.Eof(cursor); reader.Next(cursor)) {
            QStringList values;
            for (int i = 0; i < reader.FieldCount(cursor); ++i) {
                const Value value = reader.GetFields(cursor, Value(i));
                values << (value.isNull() ? QStringLiteral("NULL") : value.toString());
            }
            result << values.join(QLatin1Char('|'));
        }
        reader.Close(cursor);
        return result;
    }

    // The names of the files in a folder of the test, sorted.
    QStringList files(const QString& path) const
    {
        return QDir(path).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    static QByteArray contents(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no such file>");
    }

    // The log lines written since the start.
    QStringList logLines()
    {
        KelDb reader;
        EXPECT_TRUE(m_database.connect(reader));
        const int cursor = reader.OpenSQL(QStringLiteral("SELECT Log_Message FROM Q_Log ORDER BY Log_Code"));
        QStringList lines;
        for (bool more = reader.First(cursor); more && !reader.Eof(cursor); reader.Next(cursor))
            lines << reader.GetFields(cursor, Value(0)).toString();
        reader.Close(cursor);
        return lines;
    }

    MessageBox::Script m_boxes;
    ProgramEnd::Observer m_end;

private:
    QTemporaryDir m_folder;
    TestDatabase m_database;
    MailClient m_client;
};

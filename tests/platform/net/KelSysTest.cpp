#include "platform/net/KelSys.h"
#include "shared/SvcXMLParam.h"

#include "CaseLabel.h"
#include "TestHttpServer.h"

#include <QDomDocument>
#include <QElapsedTimer>
#include <QFile>
#include <QNetworkInterface>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>

#include <gtest/gtest.h>

namespace {

const QString FormType = QStringLiteral("application/x-www-form-urlencoded");

struct Call
{
    bool ok = false;
    QString reply;
    QString header;
    QString error;
};

Call post(const QString& url, const QString& body = QStringLiteral("as_order_No=4711"),
          const QString& user = QString(), const QString& password = QString(), int timeout = 10000)
{
    KelSys sys;
    sys.setTimeout(timeout);
    Call call;
    call.ok = sys.CallWebservice(url, user, password, body, FormType, QString(), call.reply, call.header);
    call.error = sys.lastError();
    return call;
}

struct ReplyCase
{
    const char* label;
    QByteArray statusLine;
    QList<QByteArray> headers;
    QByteArray body;
    // What the caller reads: the header text after the status line, the body, and the checks.
    const char* headerLines;
    const char* text;
    bool statusPasses;
    bool typePasses;
};

class ReplyForms : public ::testing::TestWithParam<ReplyCase>
{
};

// The header text comes back in the form the reply checks read, the body decoded by its charset
// (or its XML declaration), and the request arrives as the order look-up sends it.
TEST_P(ReplyForms, HeaderTextAndBodyAsTheChecksReadThem)
{
    const ReplyCase& c = GetParam();
    TestHttpServer server([&](const TestHttpServer::Request&) {
        return TestHttpServer::reply(c.statusLine, c.headers, c.body);
    });
    ASSERT_TRUE(server.isListening());
    const Call call = post(server.url(QStringLiteral("/orders")));
    ASSERT_TRUE(call.ok) << call.error.toStdString();

    EXPECT_EQ(call.header.toStdString(),
              (QString::fromLatin1(c.statusLine) + QStringLiteral("\r\n") + QString::fromUtf8(c.headerLines) +
               QStringLiteral("\r\nContent-Length: ") + QString::number(c.body.size()) +
               QStringLiteral("\r\nConnection: close"))
                  .toStdString());
    EXPECT_EQ(call.reply.toStdString(), std::string(c.text));
    SvcXMLParam checks;
    EXPECT_EQ(checks.CheckHTTPResponse(call.header), c.statusPasses);
    EXPECT_EQ(checks.TestContentType(call.header, QStringLiteral("text/xml")), c.typePasses);

    ASSERT_EQ(server.requests().size(), 1) << "a redirection is not followed";
    const TestHttpServer::Request& request = server.requests().first();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/orders");
    EXPECT_EQ(request.headers.value("content-type"), FormType.toLatin1());
    EXPECT_EQ(request.body, "as_order_No=4711");
    EXPECT_FALSE(request.headers.contains("authorization"));
}

INSTANTIATE_TEST_SUITE_P(
    KelSys, ReplyForms,
    ::testing::Values(ReplyCase{"ok_with_charset",
                                "HTTP/1.1 200 OK",
                                {"Content-Type: text/xml; charset=ISO-8859-1"},
                                "<r>caf\xe9</r>",
                                "Content-Type: text/xml; charset=ISO-8859-1",
                                "<r>caf\u00e9</r>",
                                true,
                                true},
                      ReplyCase{"ok_with_windows_charset",
                                "HTTP/1.1 200 OK",
                                {"Content-Type: text/xml; charset=windows-1252"},
                                "<r>\x80</r>",
                                "Content-Type: text/xml; charset=windows-1252",
                                "<r>\u20ac</r>",
                                true,
                                true},
                      ReplyCase{"ok_without_charset_utf8",
                                "HTTP/1.1 200 OK",
                                {"content-type: text/xml", "X-order-ID: 7"},
                                "<?xml version=\"1.0\"?><r>caf\xc3\xa9</r>",
                                "Content-Type: text/xml\r\nX-Order-Id: 7",
                                "<?xml version=\"1.0\"?><r>caf\u00e9</r>",
                                true,
                                true},
                      ReplyCase{"ok_without_charset_declared",
                                "HTTP/1.1 200 OK",
                                {"Content-Type: text/xml"},
                                "<?xml version='1.0' encoding='ISO-8859-1'?><r>\xe9</r>",
                                "Content-Type: text/xml",
                                "<?xml version='1.0' encoding='ISO-8859-1'?><r>\u00e9</r>",
                                true,
                                true},
                      // Many servers write no blank after the semicolon.
                      ReplyCase{"ok_parameter_without_blank",
                                "HTTP/1.1 200 OK",
                                {"Content-Type: text/xml;charset=utf-8"},
                                "<r/>",
                                "Content-Type: text/xml;charset=utf-8",
                                "<r/>",
                                true,
                                true},
                      ReplyCase{"not_found",
                                "HTTP/1.1 404 Not Found",
                                {"Content-Type: text/html; charset=utf-8"},
                                "missing",
                                "Content-Type: text/html; charset=utf-8",
                                "missing",
                                false,
                                false},
                      ReplyCase{"redirect",
                                "HTTP/1.1 302 Found",
                                {"Location: /elsewhere", "Content-Type: text/xml; charset=utf-8"},
                                "",
                                "Location: /elsewhere\r\nContent-Type: text/xml; charset=utf-8",
                                "",
                                false,
                                true},
                      ReplyCase{"server_error",
                                "HTTP/1.1 500 Internal Server Error",
                                {"Content-Type: text/xml"},
                                "<e/>",
                                "Content-Type: text/xml",
                                "<e/>",
                                false,
                                true}),
    CaseLabel());

TEST(KelSys, MalformedXmlPassesTheHeaderChecksAndFailsToParse)
{
    TestHttpServer server([](const TestHttpServer::Request&) {
        return TestHttpServer::reply("HTTP/1.1 200 OK", {"Content-Type: text/xml; charset=utf-8"},
                                     "<DataSet><inforow><DELIV_NUMB>1</DataSet>");
    });
    const Call call = post(server.url());
    ASSERT_TRUE(call.ok);
    SvcXMLParam checks;
    EXPECT_TRUE(checks.CheckHTTPResponse(call.header));
    EXPECT_TRUE(checks.TestContentType(call.header, QStringLiteral("text/xml")));
    QDomDocument doc;
    EXPECT_FALSE(doc.setContent(call.reply));
}

TEST(KelSys, NoReplyWithinTheTimeOutIsAFailure)
{
    TestHttpServer server([](const TestHttpServer::Request&) { return QByteArray(); });
    const Call call = post(server.url(), QStringLiteral("as_order_No=1"), QString(), QString(), 300);
    EXPECT_FALSE(call.ok);
    EXPECT_TRUE(call.reply.isEmpty());
    EXPECT_TRUE(call.header.isEmpty());
    EXPECT_TRUE(call.error.contains(QStringLiteral("300 ms"))) << call.error.toStdString();
    EXPECT_EQ(server.requests().size(), 1);
}

TEST(KelSys, NoServerOrNoHttpAddressIsAFailureThatNamesNoPassword)
{
    quint16 closedPort = 0;
    {
        TestHttpServer gone([](const TestHttpServer::Request&) { return QByteArray(); });
        closedPort = gone.port();
    }
    for (const QString& url : {QStringLiteral("http://order:s3cret-pw@127.0.0.1:%1/x").arg(closedPort),
                               QStringLiteral("ftp://order:s3cret-pw@127.0.0.1/x"),
                               QStringLiteral("order:s3cret-pw"), QString()}) {
        const Call call =
            post(url, QStringLiteral("as_order_No=1"), QStringLiteral("order"), QStringLiteral("s3cret-pw"));
        EXPECT_FALSE(call.ok) << url.toStdString();
        EXPECT_TRUE(call.header.isEmpty());
        EXPECT_FALSE(call.error.isEmpty());
        EXPECT_FALSE(call.error.contains(QStringLiteral("s3cret-pw"))) << call.error.toStdString();
    }
}

// Peers that send too much or too slowly: each call ends within its time-out with a reason that
// names the bound, and nothing of the reply is handed on.
struct HostileCase
{
    const char* label;
    QByteArray header;
    // Sent after the header, over and over; empty for none.
    QByteArray piece;
    int pauseMs;
    int timeoutMs;
    qint64 maxHeader;
    qint64 maxBody;
    const char* reason;
};

class HostilePeers : public ::testing::TestWithParam<HostileCase>
{
};

TEST_P(HostilePeers, ARefusedReplyEndsTheCallWithItsReason)
{
    const HostileCase& c = GetParam();
    TestHttpServer server([](const TestHttpServer::Request&) { return QByteArray(); });
    server.setStream(
        [&](qint64 sent) {
            if (sent == 0)
                return c.header;
            return c.piece;
        },
        c.pauseMs);
    KelSys sys;
    sys.setTimeout(c.timeoutMs);
    sys.setMaxHeaderBytes(c.maxHeader);
    sys.setMaxBodyBytes(c.maxBody);
    QString reply = QStringLiteral("old");
    QString header = QStringLiteral("old");
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(sys.CallWebservice(server.url(), QString(), QString(), QStringLiteral("as_order_No=1"),
                                    FormType, QString(), reply, header));
    // The time-out holds whatever the peer does; the margin is for a loaded machine.
    EXPECT_LT(clock.elapsed(), c.timeoutMs + 3000);
    EXPECT_TRUE(reply.isEmpty());
    EXPECT_TRUE(header.isEmpty());
    EXPECT_TRUE(sys.lastError().contains(QString::fromUtf8(c.reason))) << sys.lastError().toStdString();
}

const QByteArray XmlHeader = "HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nConnection: close\r\n\r\n";

INSTANTIATE_TEST_SUITE_P(
    KelSys, HostilePeers,
    ::testing::Values(
        HostileCase{"endless_body", XmlHeader, QByteArray(64 * 1024, 'x'), 0, 20000, 64 * 1024, 1024 * 1024,
                    "body is larger than 1048576 bytes"},
        HostileCase{"announced_body_too_large",
                    "HTTP/1.1 200 OK\r\nContent-Length: 2147483648\r\nConnection: close\r\n\r\n",
                    QByteArray(64 * 1024, 'x'), 0, 20000, 64 * 1024, 1024 * 1024,
                    "body is larger than 1048576 bytes"},
        HostileCase{"many_header_lines",
                    "HTTP/1.1 200 OK\r\n" +
                        QByteArray("X-Fill: " + QByteArray(1000, 'h') + "\r\n").repeated(90) +
                        "Connection: close\r\n\r\n<r/>",
                    QByteArray(), 0, 20000, 64 * 1024, 1024 * 1024,
                    "header is larger than 65536 bytes"},
        HostileCase{"one_huge_header_line", "HTTP/1.1 200 OK\r\nX-Huge: " + QByteArray(4 * 1024 * 1024, 'h'),
                    "\r\n\r\n", 0, 2000, 64 * 1024, 1024 * 1024, "header is larger than 65536 bytes"},
        HostileCase{"endless_header_line", "HTTP/1.1 200 OK\r\nX-Endless: ", QByteArray(64 * 1024, 'h'), 0,
                    2000, 64 * 1024, 1024 * 1024, "header"},
        HostileCase{"header_trickling_in", "HTTP/1.1 200 OK\r\nX-Slow: ", QByteArray(16, 's'), 20, 500,
                    64 * 1024, 1024 * 1024, "No reply within 500 ms"}),
    CaseLabel());

// A server on this machine that asks for the account and accepts one user and password.
QByteArray challenge(const TestHttpServer::Request& request)
{
    if (request.headers.value("authorization") == "Basic " + QByteArray("order:pass word").toBase64())
        return TestHttpServer::reply("HTTP/1.1 200 OK", {"Content-Type: text/xml"}, "<ok/>");
    return TestHttpServer::reply("HTTP/1.1 401 Unauthorized", {"WWW-Authenticate: Basic realm=\"orders\""},
                                 "");
}

TEST(KelSys, TheAccountAnswersTheChallengeOnceAndIsNeverSentUnasked)
{
    TestHttpServer server(challenge);
    Call call = post(server.url(), QStringLiteral("as_order_No=1"), QStringLiteral("order"),
                     QStringLiteral("pass word"));
    ASSERT_TRUE(call.ok) << call.error.toStdString();
    EXPECT_TRUE(call.header.startsWith(QStringLiteral("HTTP/1.1 200 OK\r\n")));
    EXPECT_EQ(call.reply, QStringLiteral("<ok/>"));
    ASSERT_EQ(server.requests().size(), 2);
    EXPECT_FALSE(server.requests().at(0).headers.contains("authorization"));

    // A refused account is not tried again: the 401 comes back as the reply.
    TestHttpServer strict(challenge);
    call =
        post(strict.url(), QStringLiteral("as_order_No=1"), QStringLiteral("order"), QStringLiteral("wrong"));
    ASSERT_TRUE(call.ok);
    EXPECT_TRUE(call.header.startsWith(QStringLiteral("HTTP/1.1 401 Unauthorized\r\n")));
    EXPECT_FALSE(SvcXMLParam().CheckHTTPResponse(call.header));
    EXPECT_EQ(strict.requests().size(), 2);
}

TEST(KelSys, TheAccountDoesNotCrossTheNetworkInTheClear)
{
    QHostAddress outside;
    for (const QHostAddress& address : QNetworkInterface::allAddresses()) {
        if (address.protocol() == QAbstractSocket::IPv4Protocol && !address.isLoopback()) {
            outside = address;
            break;
        }
    }
    if (outside.isNull())
        GTEST_SKIP() << "this machine has no address beside the loopback one";
    TestHttpServer server(challenge, outside);
    ASSERT_TRUE(server.isListening());
    // The server asks for the account over plain http: the call fails with that reason, which the
    // caller shows, and the account is never sent.
    const Call call = post(server.url(), QStringLiteral("as_order_No=1"), QStringLiteral("order"),
                           QStringLiteral("pass word"));
    EXPECT_FALSE(call.ok);
    EXPECT_TRUE(call.header.isEmpty());
    EXPECT_TRUE(call.reply.isEmpty());
    EXPECT_EQ(call.error, QStringLiteral("The server asks for the account, which is sent only over https, not to ") +
                              server.url())
        << call.error.toStdString();
    EXPECT_EQ(server.requests().size(), 1);
    for (const TestHttpServer::Request& request : server.requests())
        EXPECT_FALSE(request.headers.contains("authorization"));

    // Without an account the same server's 401 is a reply like any other.
    const Call anonymous = post(server.url());
    ASSERT_TRUE(anonymous.ok) << anonymous.error.toStdString();
    EXPECT_TRUE(anonymous.header.startsWith(QStringLiteral("HTTP/1.1 401 ")));
}

QSslConfiguration selfSignedServer()
{
    QFile certificate(QStringLiteral(":/tls/server.crt"));
    QFile key(QStringLiteral(":/tls/server.key"));
    EXPECT_TRUE(certificate.open(QIODevice::ReadOnly));
    EXPECT_TRUE(key.open(QIODevice::ReadOnly));
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificate(QSslCertificate(certificate.readAll()));
    configuration.setPrivateKey(QSslKey(key.readAll(), QSsl::Rsa));
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    return configuration;
}

TEST(KelSys, AnHttpsServerWhoseCertificateDoesNotCheckGetsNoRequest)
{
    if (!QSslSocket::supportsSsl())
        GTEST_SKIP() << "no TLS backend";
    const QSslConfiguration tls = selfSignedServer();
    TestHttpServer server(challenge, QHostAddress::LocalHost, &tls);
    ASSERT_TRUE(server.isListening());
    const Call call = post(server.url(), QStringLiteral("as_order_No=1"), QStringLiteral("order"),
                           QStringLiteral("pass word"));
    EXPECT_FALSE(call.ok);
    EXPECT_TRUE(call.header.isEmpty());
    EXPECT_FALSE(call.error.isEmpty());
    EXPECT_GE(server.connections(), 1) << "the client never reached the server";
    EXPECT_TRUE(server.requests().isEmpty());
}

} // namespace

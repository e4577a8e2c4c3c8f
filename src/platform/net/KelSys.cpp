#include "platform/net/KelSys.h"

#include "platform/text/CodePages.h"

#include "platform/net/HttpReplyReader.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QHostAddress>
#include <QRegularExpression>
#include <QSslSocket>
#include <QStringDecoder>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <memory>
#include <optional>

namespace {

const QString CrLf = QStringLiteral("\r\n");

bool isLoopback(const QUrl& url)
{
    const QString host = url.host();
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

// "content-type" and "CONTENT-TYPE" are written "Content-Type", as the reply checks compare names
// exactly and many servers send every name in small letters.
QString headerName(const QByteArray& raw)
{
    QString name = QString::fromLatin1(raw).toLower();
    bool wordStart = true;
    for (QChar& c : name) {
        if (wordStart)
            c = c.toUpper();
        wordStart = c == QLatin1Char('-');
    }
    return name;
}

// A charset name the text layers can read: Qt's own decoders, else a Windows code page by number.
std::optional<QString> decodeAs(const QByteArray& bytes, const QString& charset)
{
    QStringDecoder decoder(charset.toLatin1().constData());
    if (decoder.isValid())
        return decoder.decode(bytes);
    static const QRegularExpression codePage(QStringLiteral("\\A(?:windows-|cp)([0-9]{3,5})\\z"),
                                             QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = codePage.match(charset);
    if (match.hasMatch() && !CodePages::iconvName(match.captured(1).toInt()).isEmpty())
        return CodePages::decode(bytes, match.captured(1).toInt());
    return std::nullopt;
}

// The body as text: by the charset of the content type, else by a byte-order mark or the XML
// declaration's encoding, else as UTF-8.
QString decodeBody(const QByteArray& bytes, const QString& contentType)
{
    static const QRegularExpression charsetParameter(QStringLiteral(";\\s*charset\\s*=\\s*\"?([^\";\\s]+)"),
                                                     QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch charset = charsetParameter.match(contentType);
    if (charset.hasMatch()) {
        if (const auto text = decodeAs(bytes, charset.captured(1)))
            return *text;
    } else if (const auto bom = QStringConverter::encodingForData(bytes)) {
        return QStringDecoder(*bom).decode(bytes);
    } else {
        static const QRegularExpression declaration(
            QStringLiteral("\\A\\s*<\\?xml[^>]*\\sencoding\\s*=\\s*[\"']([A-Za-z0-9._-]+)[\"']"));
        const QRegularExpressionMatch named = declaration.match(QString::fromLatin1(bytes.left(256)));
        if (named.hasMatch()) {
            if (const auto text = decodeAs(bytes, named.captured(1)))
                return *text;
        }
    }
    return QString::fromUtf8(bytes);
}

// What one request on one connection gave: a reply read whole, or why there is none.
struct Exchange
{
    std::unique_ptr<HttpReplyReader> reply;
    QString error;
    bool timedOut = false;
};

// The request bytes: a POST of the body that asks the server to close the connection after its
// reply, so that no connection outlives the call.
QByteArray requestBytes(const QUrl& url, const QByteArray& body, const QString& contentType,
                        const QByteArray& authorization)
{
    QByteArray target = url.path(QUrl::FullyEncoded).toLatin1();
    if (target.isEmpty())
        target = "/";
    if (url.hasQuery())
        target += '?' + url.query(QUrl::FullyEncoded).toLatin1();
    QByteArray host = url.host(QUrl::FullyEncoded).toLatin1();
    if (host.contains(':'))
        host = '[' + host + ']';
    const int defaultPort = url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 ? 443 : 80;
    if (url.port(defaultPort) != defaultPort)
        host += ':' + QByteArray::number(url.port());
    QByteArray request = "POST " + target + " HTTP/1.1\r\nHost: " + host + "\r\n";
    if (!contentType.isEmpty())
        request += "Content-Type: " + contentType.toLatin1() + "\r\n";
    if (!authorization.isEmpty())
        request += "Authorization: " + authorization + "\r\n";
    request += "Content-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    return request;
}

// One request on a connection of its own, read until its reply is complete, the bounds are
// passed, the connection fails or the deadline passes. Window events other than user input run
// meanwhile; the reply is read in pieces of a bounded size, so the deadline is kept.
Exchange exchange(const QUrl& url, const QByteArray& request, const QDeadlineTimer& deadline,
                  qint64 maxHeader, qint64 maxBody)
{
    constexpr qint64 Piece = 64 * 1024;
    Exchange result;
    result.reply = std::make_unique<HttpReplyReader>(maxHeader, maxBody);
    HttpReplyReader& reader = *result.reply;
    const bool tls = url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
    std::unique_ptr<QTcpSocket> socket =
        tls ? std::make_unique<QSslSocket>() : std::make_unique<QTcpSocket>();
    socket->setReadBufferSize(Piece);

    QEventLoop loop;
    bool done = false;
    const auto end = [&](const QString& error) {
        if (done)
            return;
        done = true;
        if (!error.isEmpty())
            result.error = error;
        loop.quit();
    };
    const auto read = [&] {
        while (!done && socket->bytesAvailable() > 0) {
            const QByteArray piece = socket->read(Piece);
            const HttpReplyReader::State state = reader.feed(piece);
            if (state == HttpReplyReader::State::Failed)
                end(reader.error());
            else if (state == HttpReplyReader::State::Complete)
                end(QString());
        }
    };
    QObject::connect(socket.get(), &QTcpSocket::readyRead, &loop, read);
    QObject::connect(socket.get(), &QTcpSocket::disconnected, &loop, [&] {
        read();
        if (!done)
            end(reader.finish() == HttpReplyReader::State::Complete ? QString() : reader.error());
    });
    QObject::connect(
        socket.get(), &QAbstractSocket::errorOccurred, &loop, [&](QAbstractSocket::SocketError error) {
            // The server closing after its reply is the end of a reply read up to the close.
            if (error == QAbstractSocket::RemoteHostClosedError) {
                read();
                if (!done)
                    end(reader.finish() == HttpReplyReader::State::Complete ? QString() : reader.error());
                return;
            }
            end(socket->errorString());
        });
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        result.timedOut = true;
        end(QString());
    });
    timer.start(std::max<qint64>(deadline.remainingTime(), 0));

    const quint16 port = quint16(url.port(tls ? 443 : 80));
    if (tls) {
        auto* secure = static_cast<QSslSocket*>(socket.get());
        // The peer's certificate must check against the system's authorities and the host name.
        secure->setPeerVerifyMode(QSslSocket::VerifyPeer);
        QObject::connect(secure, &QSslSocket::encrypted, &loop, [&] { socket->write(request); });
        secure->connectToHostEncrypted(url.host(), port);
    } else {
        QObject::connect(socket.get(), &QTcpSocket::connected, &loop, [&] { socket->write(request); });
        socket->connectToHost(url.host(), port);
    }
    if (!done)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    timer.stop();
    socket->disconnect();
    socket->abort();
    return result;
}

// True when one of the server's challenges is the Basic scheme, the one the account is given in.
bool offersBasic(const HttpReplyReader& reply)
{
    static const QRegularExpression basic(QStringLiteral("(?:^|,)\\s*Basic(?:\\s|,|$)"),
                                          QRegularExpression::CaseInsensitiveOption);
    for (const auto& [name, value] : reply.headers()) {
        if (name.compare("WWW-Authenticate", Qt::CaseInsensitive) == 0 &&
            basic.match(QString::fromLatin1(value)).hasMatch())
            return true;
    }
    return false;
}

} // namespace

bool KelSys::CallWebservice(const QString& as_URL, const QString& as_User, const QString& as_Password,
                            const QString& as_Body, const QString& as_ContentType,
                            const QString& /*as_Extra*/, QString& as_Reply, QString& as_Header)
{
    as_Reply.clear();
    as_Header.clear();
    m_lastError.clear();

    QUrl url(as_URL);
    const QString scheme = url.scheme().toLower();
    // Only the account arguments carry credentials; a URL's own are dropped unsent.
    url.setUserInfo(QString());
    const QString shown = url.toDisplayString();
    if ((scheme != QLatin1String("http") && scheme != QLatin1String("https")) || url.host().isEmpty()) {
        // A text that is no web address may be anything, a password included: none of it is shown.
        m_lastError = QStringLiteral("Not an http or https address");
        return false;
    }
    if (scheme == QLatin1String("https") && !QSslSocket::supportsSsl()) {
        m_lastError = QStringLiteral("No TLS library to reach ") + shown;
        return false;
    }
    const bool accountMayTravel = scheme == QLatin1String("https") || isLoopback(url);

    // One deadline for the whole call, both requests of a challenge included.
    const QDeadlineTimer deadline(m_timeoutMs);
    const QByteArray body = as_Body.toUtf8();
    Exchange done = exchange(url, requestBytes(url, body, as_ContentType, QByteArray()), deadline,
                             m_maxHeaderBytes, m_maxBodyBytes);
    // The account answers a challenge once; a second 401 means it was refused and comes back.
    if (done.error.isEmpty() && !done.timedOut && done.reply->status() == 401 && !as_User.isEmpty() &&
        offersBasic(*done.reply)) {
        if (!accountMayTravel) {
            m_lastError =
                QStringLiteral("The server asks for the account, which is sent only over https, not "
                               "to ") +
                shown;
            return false;
        }
        const QByteArray account = (as_User + QLatin1Char(':') + as_Password).toUtf8();
        done = exchange(url, requestBytes(url, body, as_ContentType, "Basic " + account.toBase64()), deadline,
                        m_maxHeaderBytes, m_maxBodyBytes);
    }
    if (done.timedOut) {
        m_lastError = QStringLiteral("No reply within %1 ms from %2").arg(m_timeoutMs).arg(shown);
        return false;
    }
    if (!done.error.isEmpty()) {
        m_lastError = QStringLiteral("No usable reply from %1: %2").arg(shown, done.error);
        return false;
    }

    const HttpReplyReader& reply = *done.reply;
    QString header = QString::fromLatin1(reply.protocol()) + QLatin1Char(' ') +
                     QString::number(reply.status()) + QLatin1Char(' ') + QString::fromLatin1(reply.reason());
    for (const auto& [name, value] : reply.headers())
        header += CrLf + headerName(name) + QStringLiteral(": ") + QString::fromLatin1(value);
    as_Header = header;
    as_Reply = decodeBody(reply.body(), QString::fromLatin1(reply.header("Content-Type")));
    return true;
}

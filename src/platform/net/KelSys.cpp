#include "platform/net/KelSys.h"

#include "platform/text/CodePages.h"

#include <QAuthenticator>
#include <QEventLoop>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTimer>
#include <QUrl>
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
// exactly and HTTP/2 servers send every name in small letters.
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

// Network errors that still come with a complete HTTP reply: the server answered with a status
// that is not a success.
bool isStatusError(QNetworkReply::NetworkError error)
{
    return error == QNetworkReply::NoError ||
           (error >= QNetworkReply::ContentAccessDenied && error <= QNetworkReply::UnknownContentError) ||
           (error >= QNetworkReply::InternalServerError && error <= QNetworkReply::UnknownServerError) ||
           error == QNetworkReply::ProtocolInvalidOperationError;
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
    const bool accountMayTravel = scheme == QLatin1String("https") || isLoopback(url);

    // A manager per call: no credentials or connections are kept from one call to the next.
    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, as_ContentType);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);

    bool answered = false;
    QObject::connect(&manager, &QNetworkAccessManager::authenticationRequired,
                     [&](QNetworkReply*, QAuthenticator* authenticator) {
                         // A second challenge means the account was refused: the 401 comes back.
                         if (answered || as_User.isEmpty())
                             return;
                         answered = true;
                         if (!accountMayTravel) {
                             m_lastError = QStringLiteral("The account is given only over https: ") + shown;
                             return;
                         }
                         authenticator->setUser(as_User);
                         authenticator->setPassword(as_Password);
                     });

    // The reply belongs to the manager and goes with it.
    QNetworkReply* reply = manager.post(request, as_Body.toUtf8());
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    bool timedOut = false;
    QObject::connect(&deadline, &QTimer::timeout, [&] {
        timedOut = true;
        reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    deadline.start(m_timeoutMs);
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    deadline.stop();

    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const QNetworkReply::NetworkError error = reply->error();
    if (timedOut || !status.isValid() || !isStatusError(error)) {
        m_lastError = timedOut ? QStringLiteral("No reply within %1 ms from %2").arg(m_timeoutMs).arg(shown)
                               : reply->errorString();
        return false;
    }

    const bool http2 = reply->attribute(QNetworkRequest::Http2WasUsedAttribute).toBool();
    QString header = (http2 ? QStringLiteral("HTTP/2 ") : QStringLiteral("HTTP/1.1 ")) +
                     QString::number(status.toInt()) + QLatin1Char(' ') +
                     reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    QString contentType;
    for (const auto& [name, value] : reply->rawHeaderPairs()) {
        const QString text = QString::fromLatin1(value);
        header += CrLf + headerName(name) + QStringLiteral(": ") + text;
        if (contentType.isEmpty() && name.compare("content-type", Qt::CaseInsensitive) == 0)
            contentType = text;
    }
    as_Header = header;
    as_Reply = decodeBody(reply->readAll(), contentType);
    return true;
}

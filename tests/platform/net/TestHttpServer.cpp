#include "TestHttpServer.h"

#include <QSslServer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <memory>

TestHttpServer::TestHttpServer(Handler handler, const QHostAddress& address, const QSslConfiguration* tls)
    : m_handler(std::move(handler)), m_address(address), m_tls(tls != nullptr)
{
    if (tls) {
        auto server = std::make_unique<QSslServer>();
        server->setSslConfiguration(*tls);
        m_server = std::move(server);
    } else {
        m_server = std::make_unique<QTcpServer>();
    }
    QObject::connect(m_server.get(), &QTcpServer::pendingConnectionAvailable, this, [this] {
        while (QTcpSocket* socket = m_server->nextPendingConnection())
            accept(socket);
    });
    if (tls) {
        // A refused handshake still counts as a connection.
        QObject::connect(static_cast<QSslServer*>(m_server.get()), &QSslServer::startedEncryptionHandshake,
                         this, [this] { ++m_connections; });
    } else {
        QObject::connect(m_server.get(), &QTcpServer::newConnection, this, [this] { ++m_connections; });
    }
    m_server->listen(address, 0);
}

TestHttpServer::~TestHttpServer() = default;

bool TestHttpServer::isListening() const
{
    return m_server->isListening();
}

quint16 TestHttpServer::port() const
{
    return m_server->serverPort();
}

QString TestHttpServer::url(const QString& path) const
{
    return QStringLiteral("%1://%2:%3%4")
        .arg(m_tls ? QStringLiteral("https") : QStringLiteral("http"), m_address.toString())
        .arg(port())
        .arg(path);
}

QByteArray TestHttpServer::reply(const QByteArray& statusLine, const QList<QByteArray>& headers,
                                 const QByteArray& body)
{
    QByteArray text = statusLine + "\r\n";
    for (const QByteArray& header : headers)
        text += header + "\r\n";
    text += "Content-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    return text;
}

void TestHttpServer::accept(QTcpSocket* socket)
{
    socket->setParent(this);
    QObject::connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
    QObject::connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
        m_buffers.remove(socket);
        socket->deleteLater();
    });
    if (socket->bytesAvailable() > 0)
        read(socket);
}

void TestHttpServer::read(QTcpSocket* socket)
{
    QByteArray& buffer = m_buffers[socket];
    buffer += socket->readAll();
    const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return;
    Request request;
    const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    request.method = requestLine.value(0);
    request.path = requestLine.value(1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0)
            request.headers.insert(lines[i].left(colon).trimmed().toLower(),
                                   lines[i].mid(colon + 1).trimmed());
    }
    const qsizetype length = request.headers.value("content-length").toLongLong();
    if (buffer.size() < headerEnd + 4 + length)
        return;
    request.body = buffer.mid(headerEnd + 4, length);
    buffer.remove(0, headerEnd + 4 + length);
    m_requests << request;
    if (m_stream) {
        stream(socket);
        return;
    }
    const QByteArray answer = m_handler(request);
    if (answer.isEmpty())
        return;
    socket->write(answer);
    socket->disconnectFromHost();
}

void TestHttpServer::stream(QTcpSocket* socket)
{
    auto sent = std::make_shared<qint64>(0);
    auto pump = [this, socket, sent] {
        if (socket->state() != QAbstractSocket::ConnectedState || socket->bytesToWrite() > 256 * 1024)
            return;
        const QByteArray piece = m_stream(*sent);
        if (piece.isEmpty()) {
            socket->disconnectFromHost();
            return;
        }
        *sent += piece.size();
        m_streamed += piece.size();
        socket->write(piece);
    };
    if (m_pauseMs > 0) {
        auto* timer = new QTimer(socket);
        QObject::connect(timer, &QTimer::timeout, socket, pump);
        timer->start(m_pauseMs);
    } else {
        QObject::connect(socket, &QTcpSocket::bytesWritten, socket, pump);
    }
    pump();
}

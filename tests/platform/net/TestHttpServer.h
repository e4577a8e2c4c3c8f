#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSslConfiguration>
#include <functional>
#include <memory>

class QTcpServer;
class QTcpSocket;

// A small HTTP/1.1 server for one test, on an address of this machine and a free port. Each
// request is read whole (headers and a Content-Length body), recorded, and answered with the
// bytes the handler gives; an empty answer leaves the client waiting. Connections close after
// each answer. With a TLS configuration it speaks https.
class TestHttpServer : public QObject
{
    Q_OBJECT

public:
    struct Request
    {
        QByteArray method;
        QByteArray path;
        // Names in small letters.
        QMap<QByteArray, QByteArray> headers;
        QByteArray body;
    };
    using Handler = std::function<QByteArray(const Request&)>;

    explicit TestHttpServer(Handler handler, const QHostAddress& address = QHostAddress::LocalHost,
                            const QSslConfiguration* tls = nullptr);
    ~TestHttpServer() override;

    bool isListening() const;
    quint16 port() const;
    // "http://127.0.0.1:<port>" and the like.
    QString url(const QString& path = QStringLiteral("/")) const;

    // Replies that never end or arrive slowly: after a request, next(n) gives the bytes that follow
    // the n bytes sent so far, written whenever the socket has sent what it held (or every pauseMs);
    // an empty piece ends the reply. The handler's answer is not used then.
    using Stream = std::function<QByteArray(qint64 sent)>;
    void setStream(Stream next, int pauseMs = 0)
    {
        m_stream = std::move(next);
        m_pauseMs = pauseMs;
    }
    // Bytes the streams of this server have written.
    qint64 streamed() const { return m_streamed; }

    const QList<Request>& requests() const { return m_requests; }
    // Connections accepted, TLS handshakes that failed included.
    int connections() const { return m_connections; }

    // A whole reply: status line, the headers given, Content-Length and Connection: close.
    static QByteArray reply(const QByteArray& statusLine, const QList<QByteArray>& headers,
                            const QByteArray& body);

private:
    void accept(QTcpSocket* socket);
    void read(QTcpSocket* socket);
    void stream(QTcpSocket* socket);

    Handler m_handler;
    QHostAddress m_address;
    bool m_tls = false;
    std::unique_ptr<QTcpServer> m_server;
    QMap<QTcpSocket*, QByteArray> m_buffers;
    QList<Request> m_requests;
    int m_connections = 0;
    Stream m_stream;
    int m_pauseMs = 0;
    qint64 m_streamed = 0;
};

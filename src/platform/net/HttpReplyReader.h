#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QPair>
#include <QString>

// Reads one HTTP/1.x reply from the bytes of a connection, in pieces as they arrive: the status
// line, the header lines and the body (by Content-Length, chunked, or up to the end of the
// connection). Interim replies (1xx) are skipped. The header and the body have bounds; a reply
// past either fails at once, so no more than a bound and the last piece is ever held, and each
// byte is looked at a fixed number of times however the reply is cut into pieces.
class HttpReplyReader
{
public:
    enum class State
    {
        Header,
        Body,
        Complete,
        Failed
    };

    HttpReplyReader(qint64 maxHeaderBytes, qint64 maxBodyBytes);

    // Takes the next bytes of the connection; bytes after a complete reply are ignored.
    State feed(QByteArrayView bytes);
    // The connection ended: completes a body read up to the end, fails anything else unfinished.
    State finish();

    State state() const { return m_state; }
    // Why the reply failed, in words a user can read.
    QString error() const { return m_error; }

    // "HTTP/1.1", the status code and the reason text of the final reply.
    QByteArray protocol() const { return m_protocol; }
    int status() const { return m_status; }
    QByteArray reason() const { return m_reason; }
    // Name and value of each header line in the order sent, the value without surrounding blanks.
    const QList<QPair<QByteArray, QByteArray>>& headers() const { return m_headers; }
    // The first value of a header, the name compared without regard to case.
    QByteArray header(QByteArrayView name) const;
    const QByteArray& body() const { return m_body; }

private:
    enum class Framing
    {
        Length,
        Chunked,
        UntilClose
    };
    enum class ChunkStep
    {
        Size,
        Data,
        DataEnd,
        Trailer
    };

    qsizetype takeHeader(QByteArrayView bytes);
    bool parseHeader();
    bool startBody();
    qsizetype takeBody(QByteArrayView bytes);
    qsizetype takeChunked(QByteArrayView bytes);
    // Appends to the current line of the chunked framing; true once the line is complete.
    bool takeLine(QByteArrayView bytes, qsizetype* used);
    void appendBody(QByteArrayView bytes);
    void fail(const QString& why);

    qint64 m_maxHeaderBytes;
    qint64 m_maxBodyBytes;
    State m_state = State::Header;
    QString m_error;

    // The header block read so far, of the reply being read (interim ones included in the count).
    QByteArray m_headerText;
    qint64 m_headerBytes = 0;
    QByteArray m_protocol;
    int m_status = 0;
    QByteArray m_reason;
    QList<QPair<QByteArray, QByteArray>> m_headers;

    Framing m_framing = Framing::UntilClose;
    qint64 m_remaining = 0;
    ChunkStep m_chunkStep = ChunkStep::Size;
    QByteArray m_line;
    QByteArray m_body;
};

#pragma once

#include <QString>

// The system component's web-service call: one HTTP POST of a body to a URL, answered with the
// reply body and the reply header text. The call blocks the caller until the reply is complete
// or the time-out has passed; window events other than user input keep running meanwhile.
//
// The header text is the status line ("HTTP/1.1 200 OK"), then one "Name: value" line per
// header, lines joined by CR LF; header names are written in their usual capitals
// ("Content-Type"), whatever case the server sent.
//
// The account answers the server's authentication challenge only; it is given over https, or to
// a service on this machine (a loopback address), never in the clear across the network. https
// replies are accepted only from a server whose certificate checks. Nothing here logs; no text
// this class hands out holds the password.
class KelSys
{
public:
    static constexpr int DefaultTimeoutMs = 30000;
    // A reply's header text and body beyond these sizes are refused: an order reply is a few
    // kilobytes, and a peer that never stops must not fill the memory.
    static constexpr qint64 DefaultMaxHeaderBytes = 256 * 1024;
    static constexpr qint64 DefaultMaxBodyBytes = 32 * 1024 * 1024;

    // The whole call, connection and the reading of the header included, must end within this time.
    void setTimeout(int milliseconds) { m_timeoutMs = milliseconds; }
    int timeout() const { return m_timeoutMs; }
    void setMaxHeaderBytes(qint64 bytes) { m_maxHeaderBytes = bytes; }
    qint64 maxHeaderBytes() const { return m_maxHeaderBytes; }
    void setMaxBodyBytes(qint64 bytes) { m_maxBodyBytes = bytes; }
    qint64 maxBodyBytes() const { return m_maxBodyBytes; }

    // True when a reply with a status line came back, whatever its status (a 404 included): its
    // body and header text are then in as_Reply and as_Header. False when no reply came (no such
    // host, refused, time-out, certificate refused, an address that is not http or https), when
    // the reply was larger than the bounds, or when the server asked for the account over plain
    // http to another machine; both are then empty and lastError() tells why, in words the
    // caller can show. as_Extra is not used; callers pass empty text.
    bool CallWebservice(const QString& as_URL, const QString& as_User, const QString& as_Password,
                        const QString& as_Body, const QString& as_ContentType, const QString& as_Extra,
                        QString& as_Reply, QString& as_Header);

    // Why the last call failed; empty after a clean call.
    QString lastError() const { return m_lastError; }

private:
    int m_timeoutMs = DefaultTimeoutMs;
    qint64 m_maxHeaderBytes = DefaultMaxHeaderBytes;
    qint64 m_maxBodyBytes = DefaultMaxBodyBytes;
    QString m_lastError;
};

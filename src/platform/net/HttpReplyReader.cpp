/*
 * Works as a state machine over pieces cut at any point. feed() hands the unread bytes to
 * takeHeader() or takeBody() by the current state, and each returns how many it used, so one piece
 * can end a header and begin a body. The end of a header block leads through parseHeader() to
 * startBody(), which picks the framing that takeBody() then follows. Lines and counts left
 * unfinished stay in members until the next piece. finish() settles what the end of the connection
 * means, and fail() ends the reading from whichever step finds a fault.
 */
#include "platform/net/HttpReplyReader.h"

#include <algorithm>

namespace {

// A line of the chunked framing (a size with its extensions, a trailer) is short.
constexpr qsizetype MaxFramingLine = 4096;

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The -1 also marks where the digits of a chunk size end.
int hexValue(char c)
{
    if (isDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Lines are split at the line feed alone, so dropping one carriage return here lets both CRLF and
// bare LF endings through.
QByteArray withoutCr(QByteArray line)
{
    if (line.endsWith('\r'))
        line.chop(1);
    return line;
}

// Digits only, as Content-Length is written; -1 for anything else or a value too large to hold.
qint64 lengthValue(const QByteArray& text)
{
    // Eighteen digits stay below 10^18, which a qint64 holds, so the sum below cannot overflow.
    // Leading zeros count as digits too.
    if (text.isEmpty() || text.size() > 18)
        return -1;
    qint64 value = 0;
    for (const char c : text) {
        if (!isDigit(c))
            return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

} // namespace

// A negative bound becomes 0, which keeps the room computed from it in takeHeader() from starting
// below zero.
HttpReplyReader::HttpReplyReader(qint64 maxHeaderBytes, qint64 maxBodyBytes)
    : m_maxHeaderBytes(std::max<qint64>(maxHeaderBytes, 0)), m_maxBodyBytes(std::max<qint64>(maxBodyBytes, 0))
{
}

HttpReplyReader::State HttpReplyReader::feed(QByteArrayView bytes)
{
    // Complete and Failed both end the loop, whatever is left of the piece. Each pass uses at
    // least one byte.
    while (!bytes.isEmpty() && (m_state == State::Header || m_state == State::Body)) {
        const qsizetype used = m_state == State::Header ? takeHeader(bytes) : takeBody(bytes);
        bytes = bytes.sliced(used);
    }
    return m_state;
}

HttpReplyReader::State HttpReplyReader::finish()
{
    // Interim replies stay in the byte count, so a connection that closes after a "100 Continue"
    // gets the second message.
    if (m_state == State::Header)
        fail(m_headerBytes == 0
                 ? QStringLiteral("The server closed the connection without a reply.")
                 : QStringLiteral("The server closed the connection within the reply's header."));
    else if (m_state == State::Body && m_framing == Framing::UntilClose)
        m_state = State::Complete;
    else if (m_state == State::Body)
        fail(QStringLiteral("The server closed the connection before the reply's body was complete."));
    return m_state;
}

// An absent header gives a null array; callers that test isEmpty() treat it like a header with an
// empty value.
QByteArray HttpReplyReader::header(QByteArrayView name) const
{
    for (const auto& [key, value] : m_headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return QByteArray();
}

qsizetype HttpReplyReader::takeHeader(QByteArrayView bytes)
{
    // Never more than one byte past the bound is kept: that byte is what shows the bound passed.
    const qint64 room = m_maxHeaderBytes - m_headerBytes;
    const qsizetype take = qsizetype(std::min<qint64>(bytes.size(), room + 1));
    const qsizetype old = m_headerText.size();
    m_headerText.append(bytes.first(take));
    // The block ends with an empty line; only the new bytes and the two before them can end it.
    const qsizetype from = std::max<qsizetype>(0, old - 2);
    const qsizetype crlf = m_headerText.indexOf("\n\r\n", from);
    const qsizetype lf = m_headerText.indexOf("\n\n", from);
    qsizetype end = -1;
    if (crlf >= 0 && (lf < 0 || crlf < lf))
        end = crlf + 3;
    else if (lf >= 0)
        end = lf + 2;
    // Only bytes up to the block's end are used; the rest go back to feed(). With 40 bytes held,
    // 30 new ones and an end at 55, 15 are used and 15 are left for the body.
    const qsizetype used = end < 0 ? take : end - old;
    m_headerBytes += used;
    if (m_headerBytes > m_maxHeaderBytes) {
        fail(QStringLiteral("The reply's header is larger than %1 bytes.").arg(m_maxHeaderBytes));
        return used;
    }
    if (end < 0)
        return used;
    m_headerText.truncate(end);
    // After an interim reply the state is still Header and the text is empty, so the next byte
    // begins a new block. The byte count runs on, so endless interim replies reach the bound.
    if (parseHeader())
        startBody();
    return used;
}

bool HttpReplyReader::parseHeader()
{
    QList<QByteArray> lines = m_headerText.split('\n');
    m_headerText.clear();
    const QByteArray statusLine = withoutCr(lines.value(0));
    // "HTTP/1.1 200 OK": the protocol, a blank, three digits, then a blank and the reason (or nothing).
    const qsizetype blank = statusLine.indexOf(' ');
    const QByteArray protocol = statusLine.left(blank);
    const QByteArray code = blank < 0 ? QByteArray() : statusLine.mid(blank + 1, 3);
    // The size tests come first because at() needs an index within the text. "HTTP/1.1 200" has
    // its blank at 8 and size 12, so it passes without a reason; "HTTP/1.1 2000" fails, as index
    // 12 holds a digit.
    const bool valid = protocol.size() == 8 && protocol.startsWith("HTTP/") && isDigit(protocol.at(5)) &&
                       protocol.at(6) == '.' && isDigit(protocol.at(7)) && code.size() == 3 &&
                       std::all_of(code.cbegin(), code.cend(), isDigit) &&
                       (statusLine.size() == blank + 4 || statusLine.at(blank + 4) == ' ');
    if (!valid) {
        fail(QStringLiteral("The reply does not begin with an HTTP status line."));
        return false;
    }
    m_protocol = protocol;
    m_status = code.toInt();
    m_reason = statusLine.mid(blank + 5);
    // Headers of an interim reply must not mix with those of the final one.
    m_headers.clear();
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = withoutCr(lines.at(i));
        if (line.isEmpty())
            continue;
        // A line that begins with a blank continues the value before it.
        if ((line.front() == ' ' || line.front() == '\t') && !m_headers.isEmpty()) {
            m_headers.last().second += ' ' + line.trimmed();
            continue;
        }
        // A line without a colon, or with nothing before it, is passed over rather than failing
        // the reply.
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            continue;
        m_headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
    }
    return true;
}

// The order of the cases decides: a status without a body ends the reply whatever its headers say,
// and a Transfer-Encoding is followed before any Content-Length is looked at.
bool HttpReplyReader::startBody()
{
    // An interim reply ("100 Continue") is followed by the real one.
    if (m_status >= 100 && m_status < 200)
        return true;
    if (m_status == 204 || m_status == 304) {
        m_state = State::Complete;
        return true;
    }
    const QByteArray coding = header("Transfer-Encoding");
    if (!coding.isEmpty()) {
        // The last coding named decides: "gzip, chunked" is read as chunks, "gzip" alone up to the
        // close. The body is kept in whatever coding remains.
        m_framing = coding.mid(coding.lastIndexOf(',') + 1).trimmed().toLower() == "chunked"
                        ? Framing::Chunked
                        : Framing::UntilClose;
        m_state = State::Body;
        return true;
    }
    qint64 length = -1;
    for (const auto& [name, value] : m_headers) {
        if (name.compare("Content-Length", Qt::CaseInsensitive) != 0)
            continue;
        const qint64 given = lengthValue(value);
        // Repeated headers must agree: 5 and 5 give 5, while 5 and 7 fail, since the end of the
        // body would be in doubt.
        if (given < 0 || (length >= 0 && given != length)) {
            fail(QStringLiteral("The reply's Content-Length is not one number."));
            return false;
        }
        length = given;
    }
    if (length > m_maxBodyBytes) {
        fail(QStringLiteral("The reply's body is larger than %1 bytes.").arg(m_maxBodyBytes));
        return false;
    }
    m_framing = length < 0 ? Framing::UntilClose : Framing::Length;
    m_remaining = length;
    // A length of 0 must complete here, as takeBody() runs only when more bytes arrive.
    m_state = length == 0 ? State::Complete : State::Body;
    return true;
}

qsizetype HttpReplyReader::takeBody(QByteArrayView bytes)
{
    switch (m_framing) {
    case Framing::Length: {
        const qsizetype n = qsizetype(std::min<qint64>(bytes.size(), m_remaining));
        appendBody(bytes.first(n));
        m_remaining -= n;
        if (m_remaining == 0 && m_state == State::Body)
            m_state = State::Complete;
        return n;
    }
    // No byte can end this body; only finish() completes it.
    case Framing::UntilClose:
        appendBody(bytes);
        return bytes.size();
    case Framing::Chunked:
        return takeChunked(bytes);
    }
    return bytes.size();
}

// The steps go Size, Data, DataEnd and back to Size, until a size of 0 leads to Trailer.
// "5\r\nhello\r\n0\r\n\r\n" sets 5 remaining, appends "hello", takes the empty line after it,
// reads 0 and completes at the last empty line.
qsizetype HttpReplyReader::takeChunked(QByteArrayView bytes)
{
    qsizetype used = 0;
    while (used < bytes.size() && m_state == State::Body) {
        const QByteArrayView rest = bytes.sliced(used);
        qsizetype step = 0;
        switch (m_chunkStep) {
        case ChunkStep::Size: {
            if (!takeLine(rest, &step))
                break;
            // Hex digits, then extensions after ";" that are of no use here.
            qsizetype digits = 0;
            qint64 size = 0;
            for (; digits < m_line.size() && hexValue(m_line.at(digits)) >= 0; ++digits) {
                size = size * 16 + hexValue(m_line.at(digits));
                // Testing after each digit stops a long size early: with room for 100 bytes,
                // "FFFF" gives 15, then 255, and fails at the second digit.
                if (size > m_maxBodyBytes - m_body.size()) {
                    fail(QStringLiteral("The reply's body is larger than %1 bytes.").arg(m_maxBodyBytes));
                    return used + step;
                }
            }
            const QByteArray after = m_line.mid(digits).trimmed();
            // "1A;x=y" is accepted as 26; "1A x" and a line without digits are not.
            if (digits == 0 || !(after.isEmpty() || after.startsWith(';'))) {
                fail(QStringLiteral("The reply's chunked body is malformed."));
                return used + step;
            }
            // takeLine() appends to m_line, so a line that has been used must be cleared before
            // the next one is read.
            m_line.clear();
            m_remaining = size;
            m_chunkStep = size == 0 ? ChunkStep::Trailer : ChunkStep::Data;
            break;
        }
        case ChunkStep::Data: {
            step = qsizetype(std::min<qint64>(rest.size(), m_remaining));
            appendBody(rest.first(step));
            m_remaining -= step;
            if (m_remaining == 0)
                m_chunkStep = ChunkStep::DataEnd;
            break;
        }
        case ChunkStep::DataEnd:
            if (!takeLine(rest, &step))
                break;
            // The data must be followed directly by a line end; anything else means that the size
            // and the data disagree.
            if (!m_line.isEmpty()) {
                fail(QStringLiteral("The reply's chunked body is malformed."));
                return used + step;
            }
            m_chunkStep = ChunkStep::Size;
            break;
        case ChunkStep::Trailer:
            if (!takeLine(rest, &step))
                break;
            // Trailer lines count towards the header's bound.
            m_headerBytes += m_line.size() + 2;
            if (m_headerBytes > m_maxHeaderBytes)
                fail(QStringLiteral("The reply's header is larger than %1 bytes.").arg(m_maxHeaderBytes));
            else if (m_line.isEmpty())
                m_state = State::Complete;
            m_line.clear();
            break;
        }
        used += step;
    }
    return used;
}

bool HttpReplyReader::takeLine(QByteArrayView bytes, qsizetype* used)
{
    const qsizetype end = bytes.indexOf('\n');
    const QByteArrayView part = end < 0 ? bytes : bytes.first(end);
    *used = end < 0 ? bytes.size() : end + 1;
    // Checked before appending, so a line that never ends cannot pile up across pieces.
    if (m_line.size() + part.size() > MaxFramingLine) {
        fail(QStringLiteral("The reply's chunked body is malformed."));
        return false;
    }
    m_line.append(part);
    if (end < 0)
        return false;
    // Removed from the joined line, not from the piece, because "\r" may have come at the end of
    // one piece and "\n" at the start of the next.
    if (m_line.endsWith('\r'))
        m_line.chop(1);
    return true;
}

// A piece that would pass the bound is not added in part: the reply fails and the body is emptied.
void HttpReplyReader::appendBody(QByteArrayView bytes)
{
    if (m_body.size() + bytes.size() > m_maxBodyBytes) {
        fail(QStringLiteral("The reply's body is larger than %1 bytes.").arg(m_maxBodyBytes));
        return;
    }
    m_body.append(bytes);
}

// The first reason is kept. The partial body is dropped, while a status and headers already parsed
// stay readable.
void HttpReplyReader::fail(const QString& why)
{
    if (m_state == State::Failed)
        return;
    m_state = State::Failed;
    m_error = why;
    m_body.clear();
    m_headerText.clear();
}

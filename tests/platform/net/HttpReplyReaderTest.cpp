/*
 * Feeds raw HTTP replies to HttpReplyReader and checks the state, status, body, header or error it
 * ends with. Every table row runs through two readers, one given the bytes at once and one given
 * them singly, so a result must not depend on where the data is split. The shared check function
 * ends the connection where the row asks for it and then compares the outcome.
 */
#include "platform/net/HttpReplyReader.h"

#include "CaseLabel.h"

#include <gtest/gtest.h>

namespace {

using State = HttpReplyReader::State;

struct ReaderCase
{
    const char* label;
    QByteArray bytes;
    // The connection ends after the bytes.
    bool closes;
    State state;
    int status;
    QByteArray body;
    // A header the reply must carry ("Name=value"), or the start of the error.
    const char* detail;
};

class ReplyReading : public ::testing::TestWithParam<ReaderCase>
{
};

void check(HttpReplyReader& reader, const ReaderCase& c, const char* how)
{
    // finish stands for the server closing the connection. It is called only while the reader
    // still waits for data; a reply that is already complete or failed is left as it is.
    if (c.closes && (reader.state() == State::Header || reader.state() == State::Body))
        reader.finish();
    ASSERT_EQ(int(reader.state()), int(c.state)) << how << ": " << reader.error().toStdString();
    // For a failed reply only the start of the error and the empty body are compared, so the
    // status in such a row has no effect.
    if (c.state == State::Failed) {
        EXPECT_TRUE(reader.error().startsWith(QString::fromUtf8(c.detail)))
            << how << ": " << reader.error().toStdString();
        EXPECT_TRUE(reader.body().isEmpty());
        return;
    }
    EXPECT_EQ(reader.status(), c.status) << how;
    EXPECT_EQ(reader.body(), c.body) << how;
    if (*c.detail) {
        // The name in the row may differ in case from the one in the reply: content-length=4 has
        // to find Content-Length.
        const QList<QByteArray> pair = QByteArray(c.detail).split('=');
        EXPECT_EQ(reader.header(pair.at(0)), pair.at(1)) << how;
    }
}

// The same reply, whole and one byte at a time, reads the same.
TEST_P(ReplyReading, WholeAndByteByByteGiveTheSameReply)
{
    const ReaderCase& c = GetParam();
    // The header may take up to 256 bytes and the body up to 64, the two bounds that the error
    // texts in the table name.
    HttpReplyReader whole(256, 64);
    whole.feed(c.bytes);
    check(whole, c, "whole");

    HttpReplyReader pieces(256, 64);
    // Feeding goes on after the reader has completed or failed, so later bytes, such as those
    // after the four counted in the first row, must change nothing.
    for (qsizetype i = 0; i < c.bytes.size(); ++i)
        pieces.feed(c.bytes.sliced(i, 1));
    check(pieces, c, "byte by byte");
}

// The chunked row joins a chunk of 3 bytes and one of 4 into a body of 7, dropping the extension
// and the trailer. A declared length of 65 fails on the header alone, before a body byte arrives.
// The chunk size of twenty f digits exceeds 64 bits and must be reported as too large, not wrap to
// a small number. Nine bytes announced and four received leave the reader in Body, and become a
// failure only once the connection closes.
INSTANTIATE_TEST_SUITE_P(
    HttpReplyReader, ReplyReading,
    ::testing::Values(
        ReaderCase{"length", "HTTP/1.1 200 OK\r\nContent-Length: 4\r\n\r\n<r/>ignored", false,
                   State::Complete, 200, "<r/>", "content-length=4"},
        ReaderCase{"length_not_yet_read", "HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\n<r/>", false,
                   State::Body, 200, "<r/>", ""},
        ReaderCase{"length_cut_by_close", "HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\n<r/>", true,
                   State::Failed, 0, "", "The server closed the connection before"},
        ReaderCase{"until_close", "HTTP/1.0 200 OK\r\nContent-Type: text/xml\r\n\r\n<a>1</a>", true,
                   State::Complete, 200, "<a>1</a>", "Content-Type=text/xml"},
        ReaderCase{
            "chunked_with_extension_and_trailer",
            "HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip, Chunked\r\n\r\n3;x=y\r\n<a>\r\n4\r\n</a>\r\n0\r\n"
            "X-Trailer: 1\r\n\r\n",
            false, State::Complete, 200, "<a></a>", ""},
        ReaderCase{"interim_reply_skipped",
                   "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 201 Created\r\nContent-Length: 2\r\n\r\nok", false,
                   State::Complete, 201, "ok", ""},
        ReaderCase{"no_content", "HTTP/1.1 204 No Content\r\n\r\n", false, State::Complete, 204, "", ""},
        ReaderCase{"bare_line_feeds_folded_value",
                   "HTTP/1.1 404 Not Found\nX-Long: a\n  b\nContent-Length: 0\n\n", false, State::Complete,
                   404, "", "X-Long=a b"},
        ReaderCase{"status_without_reason", "HTTP/1.1 200\r\nContent-Length: 1\r\n\r\nx", false,
                   State::Complete, 200, "x", ""},
        ReaderCase{"not_http", "SSH-2.0-OpenSSH\r\n\r\n", false, State::Failed, 0, "",
                   "The reply does not begin"},
        ReaderCase{"status_of_four_digits", "HTTP/1.1 2000 OK\r\n\r\n", false, State::Failed, 0, "",
                   "The reply does not begin"},
        ReaderCase{"two_lengths", "HTTP/1.1 200 OK\r\nContent-Length: 1\r\nContent-Length: 2\r\n\r\nxy",
                   false, State::Failed, 0, "", "The reply's Content-Length"},
        ReaderCase{"header_past_bound", "HTTP/1.1 200 OK\r\nX: " + QByteArray(300, 'h') + "\r\n\r\n", false,
                   State::Failed, 0, "", "The reply's header is larger than 256 bytes."},
        ReaderCase{"length_past_bound", "HTTP/1.1 200 OK\r\nContent-Length: 65\r\n\r\n", false, State::Failed,
                   0, "", "The reply's body is larger than 64 bytes."},
        ReaderCase{"body_past_bound_until_close", "HTTP/1.1 200 OK\r\n\r\n" + QByteArray(65, 'b'), false,
                   State::Failed, 0, "", "The reply's body is larger than 64 bytes."},
        ReaderCase{"chunk_past_bound",
                   "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nffffffffffffffffffff\r\n", false,
                   State::Failed, 0, "", "The reply's body is larger than 64 bytes."},
        ReaderCase{"chunk_without_its_line_end",
                   "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n1\r\nxy\r\n", false, State::Failed,
                   0, "", "The reply's chunked body is malformed."},
        ReaderCase{"chunk_size_not_hex", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n", false,
                   State::Failed, 0, "", "The reply's chunked body is malformed."},
        ReaderCase{"closed_without_reply", "", true, State::Failed, 0, "",
                   "The server closed the connection without"},
        ReaderCase{"closed_within_header", "HTTP/1.1 200 OK\r\nX-Half: ", true, State::Failed, 0, "",
                   "The server closed the connection within"}),
    CaseLabel());

} // namespace

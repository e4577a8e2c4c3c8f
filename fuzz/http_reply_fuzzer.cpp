// Reads any bytes as the reply of a web-service call, whole and cut into pieces of the size the
// first byte gives: both readings end alike (state, status, headers, body, error), a complete
// reply is within the bounds, and a failed one holds no body.
//
// Input: one byte for the piece size (1 to 64), then the bytes of the connection.

#include "platform/net/HttpReplyReader.h"

#include <cstdio>
#include <cstdlib>

namespace {

constexpr qint64 MaxHeader = 512;
constexpr qint64 MaxBody = 2048;

[[noreturn]] void fault(const char* what)
{
    std::fprintf(stderr, "FAULT: %s\n", what);
    std::abort();
}

void read(HttpReplyReader& reader, QByteArrayView bytes, qsizetype piece)
{
    for (qsizetype at = 0; at < bytes.size(); at += piece)
        reader.feed(bytes.sliced(at, std::min(piece, bytes.size() - at)));
    reader.finish();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const qsizetype piece = 1 + data[0] % 64;
    const QByteArrayView bytes(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));

    HttpReplyReader whole(MaxHeader, MaxBody);
    read(whole, bytes, bytes.size() + 1);
    HttpReplyReader cut(MaxHeader, MaxBody);
    read(cut, bytes, piece);

    if (whole.state() != cut.state() || whole.error() != cut.error() || whole.status() != cut.status() ||
        whole.body() != cut.body() || whole.headers() != cut.headers() || whole.reason() != cut.reason())
        fault("the reply reads differently when it comes in pieces");
    if (whole.state() == HttpReplyReader::State::Header || whole.state() == HttpReplyReader::State::Body)
        fault("a reply is unfinished after the connection ended");
    if (whole.state() == HttpReplyReader::State::Failed &&
        (whole.error().isEmpty() || !whole.body().isEmpty()))
        fault("a failed reply has no reason or keeps a body");
    if (whole.body().size() > MaxBody)
        fault("a body past its bound was kept");
    qint64 headerBytes = 0;
    for (const auto& [name, value] : whole.headers())
        headerBytes += name.size() + value.size();
    if (headerBytes > MaxHeader)
        fault("a header past its bound was kept");
    return 0;
}

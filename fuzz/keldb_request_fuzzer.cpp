// Whatever the request, KelDb on a scratch database answers it without crashing and tells the
// truth about it: a success leaves the error lists empty, a failure fills them with codes and
// texts; a request holding a NUL character never succeeds; and a new connection still answers
// after it.
//
// Input: byte 0 picks the call (bit 0: OpenSQL or ExecuteSQL, bits 1-2: the block size of
// OpenSQL), the rest is the request (UTF-8). Requests that could reach beyond the scratch
// folder or run without end (ATTACH, VACUUM, PRAGMA, WITH, zeroblob, randomblob) are skipped.

#include "FuzzDatabase.h"
#include "platform/db/KelDb.h"

#include <cstdio>
#include <cstdlib>

namespace {

KelDb* g_db = nullptr;
FuzzDatabase* g_database = nullptr;

[[noreturn]] void fault(const char* what, const QString& input)
{
    std::fprintf(stderr, "FAULT: %s\n  input: %s\n  last error: %d %s\n", what, input.toUtf8().constData(),
                 g_db->LastErrorCode(), g_db->LastErrorMessage().toUtf8().constData());
    std::abort();
}

bool skipped(const QString& request)
{
    static const char* const words[] = {"attach", "vacuum", "pragma", "with", "zeroblob", "randomblob"};
    for (const char* w : words) {
        if (request.contains(QLatin1String(w), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

void connect()
{
    g_database->connect(*g_db);
}

void checkErrorLists(bool ok, const QString& input)
{
    const Value codes = g_db->SQLErrorCodes();
    const Value texts = g_db->SQLErrorMessages();
    if (ok) {
        if (!codes.isEmpty() || !texts.isEmpty() || g_db->LastErrorCode() != 0)
            fault("a success left errors behind", input);
        return;
    }
    if (!codes.isArray() || !texts.isArray() || codes.count() == 0 || codes.count() != texts.count())
        fault("a failure without its codes and texts", input);
    if (g_db->LastErrorCode() == 0 || g_db->LastErrorMessage().isEmpty())
        fault("a failure without a last code and text", input);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    g_database = new FuzzDatabase(true);
    g_db = new KelDb;
    connect();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const uint8_t pick = data[0];
    const QString request = QString::fromUtf8(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    if (skipped(request))
        return 0;
    bool ok = false;
    if (pick & 1) {
        ok = g_db->ExecuteSQL(request);
    } else {
        static const int blocks[] = {0, -1, 1, 51};
        const int cursor = g_db->OpenSQL(request, blocks[(pick >> 1) & 3]);
        ok = cursor > 0;
        if (ok) {
            checkErrorLists(true, request);
            for (int n = g_db->RowCount(cursor), rounds = 0; n > 0 && rounds < 100;
                 n = g_db->FetchNext(cursor))
                ++rounds;
            g_db->Close(cursor);
        }
    }
    checkErrorLists(ok, request);
    if (ok && request.contains(QChar(0)))
        fault("a request holding a NUL character succeeded", request);

    // A new connection for the next input: whatever the request left open is rolled back.
    g_db->Disconnect();
    connect();
    const int probe = g_db->OpenSQL(QStringLiteral("SELECT 1"));
    if (probe <= 0)
        fault("the connection no longer answers", request);
    g_db->Close(probe);
    return 0;
}

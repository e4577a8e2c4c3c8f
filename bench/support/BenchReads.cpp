/*
 * Times the opening and closing of a whole statement through KelDb, and offers a byte sum that
 * makes a reader visit all of a text.
 */
#include "BenchReads.h"

#include "platform/db/KelDb.h"

void readWhole(benchmark::State& state, KelDb& db, const QString& statement, int rows)
{
    for (auto _ : state) {
        const int cursor = db.OpenSQL(statement, -1);
        if (db.RowCount(cursor) != rows)
            state.SkipWithError("wrong row count");
        db.Close(cursor);
    }
    state.SetItemsProcessed(state.iterations() * rows);
}

unsigned byteSum(const char* bytes, int size)
{
    unsigned sum = 0;
    // The cast keeps bytes above 127 from counting as negative where char is signed.
    for (int i = 0; i < size; ++i)
        sum += static_cast<unsigned char>(bytes[i]);
    return sum;
}

#pragma once

#include <benchmark/benchmark.h>

class KelDb;
class QString;

// Opens the statement whole through the object and closes it again, once per iteration; an answer
// of other than `rows` rows marks the run as failed.
void readWhole(benchmark::State& state, KelDb& db, const QString& statement, int rows);
// Every byte of a text, as any reader of it looks at them all.
unsigned byteSum(const char* bytes, int size);

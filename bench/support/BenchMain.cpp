/*
 * Sets up the platform for a benchmark program and hands over to Google Benchmark, but only once
 * the run's database is ready.
 */
#include "BenchMain.h"

#include "BenchDatabase.h"

#include <QByteArray>
#include <QtGlobal>
#include <benchmark/benchmark.h>
#include <cstdio>

void useOffscreenByDefault()
{
    // An empty variable counts as unset; a value already given is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

int runBenchmarks(int argc, char** argv, const char* program, const BenchDatabase& database)
{
    if (!database.ready()) {
        std::fprintf(stderr, "%s: the benchmark database cannot be made: %s\n", program,
                     database.error().toLocal8Bit().constData());
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

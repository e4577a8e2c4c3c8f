#pragma once

class BenchDatabase;

// Widgets run on the offscreen platform unless QT_QPA_PLATFORM names another; call before the
// application is made.
void useOffscreenByDefault();
// Runs the benchmarks the command line asks for once the run's database is ready; when it is not,
// the program says why on the error output and ends with 1.
int runBenchmarks(int argc, char** argv, const char* program, const BenchDatabase& database);

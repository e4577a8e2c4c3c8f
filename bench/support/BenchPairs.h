#pragma once

#include <benchmark/benchmark.h>
#include <functional>
#include <vector>

// One side of a paired measure: `run` is timed, `reset` (when given) runs after it untimed.
struct BenchSide
{
    std::function<void()> run;
    std::function<void()> reset = {};
};

// Runs the subject and the reference in turn in every round, the order swapped from round to
// round, and times each. The benchmark's time is the subject's (register with UseManualTime);
// the counters say the reference's mean time (reference_ms), the median of the rounds'
// subject / reference ratios (ratio) and the subject's time per item (ns_per_item) for `items`
// items, which is also the size the growth fit (Complexity) reads.
void pairedRounds(benchmark::State& state, long long items, const BenchSide& subject,
                  const BenchSide& reference);

// The subject alone, timed the same way: ns_per_item and the growth fit.
void timedRounds(benchmark::State& state, long long items, const BenchSide& subject);

// The median of a few figures (the middle one, or the mean of the middle two).
double median(std::vector<double> values);

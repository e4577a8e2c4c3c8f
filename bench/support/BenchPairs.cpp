/*
 * Measures a subject, alone or against a reference, on its own steady clock. timedSeconds times
 * one run, the round loops pass the subject's seconds to SetIterationTime and sum them, and
 * setItems turns the sum into figures per item. The library's own timer would also count the
 * reference and the resets.
 */
#include "BenchPairs.h"

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

double timedSeconds(const BenchSide& side)
{
    const auto start = std::chrono::steady_clock::now();
    side.run();
    const auto end = std::chrono::steady_clock::now();
    if (side.reset)
        side.reset();
    return std::chrono::duration<double>(end - start).count();
}

void setItems(benchmark::State& state, long long items, double subjectSeconds, std::size_t rounds)
{
    state.SetComplexityN(items);
    state.SetItemsProcessed(state.iterations() * items);
    // A total of 0.5 s over 10 rounds of 2,000 items is 0.05 s a round, or 25,000 ns per item.
    if (rounds > 0 && items > 0)
        state.counters["ns_per_item"] = subjectSeconds / double(rounds) * 1e9 / double(items);
}

} // namespace

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    // With four values mid is 2, so the mean is taken of the sorted values at 1 and 2.
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

void pairedRounds(benchmark::State& state, long long items, const BenchSide& subject,
                  const BenchSide& reference)
{
    std::vector<double> ratios;
    double subjectTotal = 0;
    double referenceTotal = 0;
    bool subjectFirst = true;
    for (auto _ : state) {
        double s = 0;
        double r = 0;
        if (subjectFirst) {
            s = timedSeconds(subject);
            r = timedSeconds(reference);
        } else {
            r = timedSeconds(reference);
            s = timedSeconds(subject);
        }
        // Swapping keeps either side from always running second, on caches the other has just
        // warmed.
        subjectFirst = !subjectFirst;
        state.SetIterationTime(s);
        subjectTotal += s;
        referenceTotal += r;
        // A reference too short for the clock gives 0 and cannot be divided by.
        if (r > 0)
            ratios.push_back(s / r);
    }
    setItems(state, items, subjectTotal, ratios.size());
    if (!ratios.empty()) {
        state.counters["reference_ms"] = referenceTotal / double(ratios.size()) * 1e3;
        state.counters["ratio"] = median(ratios);
    }
}

void timedRounds(benchmark::State& state, long long items, const BenchSide& subject)
{
    double total = 0;
    std::size_t rounds = 0;
    for (auto _ : state) {
        const double s = timedSeconds(subject);
        state.SetIterationTime(s);
        total += s;
        ++rounds;
    }
    setItems(state, items, total, rounds);
}

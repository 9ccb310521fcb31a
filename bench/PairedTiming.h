// Times a measured operation against its baseline in the same run: each iteration runs both, one after
// the other, so load and cache state hit both alike. The benchmark's time is the measured operation's.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace bench {

// Register the benchmark with ->UseManualTime(). Sets the counter `ratioName` to
// measured time / baseline time, or baseline time / measured time when `baselineOverMeasured` is set.
template <class Measured, class Baseline>
void RunPaired(benchmark::State& state, Measured&& measured, Baseline&& baseline, const std::string& ratioName,
               bool baselineOverMeasured) {
  using Clock = std::chrono::steady_clock;
  measured();  // warm caches and the allocator for both
  baseline();
  double measuredTotal = 0, baselineTotal = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    measured();
    const auto t1 = Clock::now();
    baseline();
    const auto t2 = Clock::now();
    const double m = std::chrono::duration<double>(t1 - t0).count();
    measuredTotal += m;
    baselineTotal += std::chrono::duration<double>(t2 - t1).count();
    state.SetIterationTime(m);
  }
  state.counters[ratioName] = baselineOverMeasured ? baselineTotal / measuredTotal : measuredTotal / baselineTotal;
}

}  // namespace bench

// The timing the benchmarks that compare two pieces of work in one run share: the best of a few
// rounds, so that a slow round (another process, a cold cache) does not skew a ratio.
#pragma once

#include <algorithm>
#include <chrono>

// The fastest of `rounds` runs of `work`, in seconds.
template <typename Work>
double Fastest(int rounds, Work work) {
  double best = 1e9;
  for (int r = 0; r < rounds; ++r) {
    auto start = std::chrono::steady_clock::now();
    work();
    std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    best = std::min(best, took.count());
  }
  return best;
}

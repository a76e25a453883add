/*
 * Summarises recorded frame times; each query sorts a copy, so the samples keep their order.
 */
#include "engine/backends/window/frame_time_stats.h"

#include <algorithm>
#include <cmath>

namespace engine {

double FrameTimeStats::Median() const {
  if (_samples.empty()) return 0.0;
  std::vector<double> sorted = _samples;
  std::sort(sorted.begin(), sorted.end());
  const std::size_t middle = sorted.size() / 2;
  if (sorted.size() % 2 == 1) return sorted[middle];
  return 0.5 * (sorted[middle - 1] + sorted[middle]);
}

double FrameTimeStats::Percentile(double fraction) const {
  if (_samples.empty()) return 0.0;
  std::vector<double> sorted = _samples;
  std::sort(sorted.begin(), sorted.end());
  const double clamped = std::clamp(fraction, 0.0, 1.0);
  const auto rank = static_cast<std::size_t>(std::ceil(clamped * static_cast<double>(sorted.size())));
  // Ranks count from 1: 0.95 of 10 samples gives ceil(9.5) = 10, which is index 9. A fraction of 0
  // gives rank 0 and takes the smallest sample.
  return sorted[rank == 0 ? 0 : rank - 1];
}

}  // namespace engine

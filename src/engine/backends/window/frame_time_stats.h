#pragma once

#include <cstddef>
#include <vector>

namespace engine {

// Frame times of a benchmark run. Room for the expected count is made up front so recording never
// allocates while frames are being measured.
class FrameTimeStats {
 public:
  explicit FrameTimeStats(std::size_t expectedSamples = 0) { _samples.reserve(expectedSamples); }

  void Add(double milliseconds) { _samples.push_back(milliseconds); }
  // Forgets the samples and keeps the room.
  void Clear() { _samples.clear(); }
  std::size_t Count() const { return _samples.size(); }
  // The middle sample (the mean of the two middle ones for an even count); 0 without samples.
  double Median() const;
  // The sample below which `fraction` (0..1) of the samples lie, by nearest rank; 0 without samples.
  double Percentile(double fraction) const;

 private:
  std::vector<double> _samples;
};

}  // namespace engine

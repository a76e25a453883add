/*
 * Reduces a raw pixel buffer to a few numbers about colour variety and brightness, using one pass
 * over the pixels and one over the colour histogram.
 */
#include "engine/backends/window/image_stats.h"

#include <algorithm>
#include <unordered_map>

namespace engine {

ImageStats ComputeImageStats(const std::uint8_t* pixels, int width, int height, int channels) {
  ImageStats stats;
  stats.width = width;
  stats.height = height;
  // Unusable input returns the given size with the other figures left at zero.
  if (pixels == nullptr || width <= 0 || height <= 0 || channels < 3) return stats;
  const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  std::unordered_map<std::uint32_t, std::size_t> histogram;
  histogram.reserve(4096);
  double sum = 0.0;
  double sumSquares = 0.0;
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t* pixel = pixels + i * static_cast<std::size_t>(channels);
    const std::uint32_t rgb = (static_cast<std::uint32_t>(pixel[0]) << 16) |
                              (static_cast<std::uint32_t>(pixel[1]) << 8) | pixel[2];
    // At the limit new colours are no longer added, which bounds the memory, while colours already
    // known go on being counted.
    if (histogram.size() < static_cast<std::size_t>(ImageStats::DistinctColorLimit) || histogram.count(rgb) != 0) {
      ++histogram[rgb];
    }
    const double luminance = 0.2126 * pixel[0] + 0.7152 * pixel[1] + 0.0722 * pixel[2];
    sum += luminance;
    sumSquares += luminance * luminance;
  }
  const double n = static_cast<double>(count);
  stats.distinctColors = static_cast<int>(histogram.size());
  stats.meanLuminance = sum / n;
  // Mean of squares minus squared mean: one black and one white pixel give 32512.5 - 16256.25 =
  // 16256.25. Rounding can push a flat image slightly below zero, hence the clamp.
  stats.luminanceVariance = std::max(0.0, sumSquares / n - stats.meanLuminance * stats.meanLuminance);
  std::size_t dominant = 0;
  for (const auto& entry : histogram) dominant = std::max(dominant, entry.second);
  stats.dominantColorShare = static_cast<double>(dominant) / n;
  return stats;
}

}  // namespace engine

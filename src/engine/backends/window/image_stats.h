#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// What the screenshot check looks at: a frame that drew nothing (or only cleared) has one colour and no
// spread of brightness.
struct ImageStats {
  int width = 0;
  int height = 0;
  // Distinct RGB colours, counted up to DistinctColorLimit.
  int distinctColors = 0;
  double meanLuminance = 0.0;       // 0..255
  double luminanceVariance = 0.0;   // of the per-pixel luminance
  // The share of pixels of the most common colour, 0..1.
  double dominantColorShare = 0.0;

  static constexpr int DistinctColorLimit = 1 << 20;
};

// `pixels` holds width × height pixels of `channels` (3 or 4) bytes each, RGB first.
ImageStats ComputeImageStats(const std::uint8_t* pixels, int width, int height, int channels);

}  // namespace engine

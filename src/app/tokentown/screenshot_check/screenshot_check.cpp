// tokentown-screenshot-check FILE.png [--min-colors N] [--min-variance V] [--max-dominant SHARE]
// Reads a screenshot back and fails (exit 1) when it looks like nothing was drawn: too few distinct
// colours, too little spread of brightness, or one colour covering nearly everything.
#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>

#include <stb_image.h>

#include "engine/backends/desktop/image_stats.h"

namespace {

bool ParseNumber(std::string_view text, double& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s FILE.png [--min-colors N] [--min-variance V] [--max-dominant SHARE]\n", argv[0]);
    return 2;
  }
  double minColors = 64;
  double minVariance = 100;
  double maxDominant = 0.9;
  for (int i = 2; i + 1 < argc; i += 2) {
    const std::string_view name = argv[i];
    double value = 0;
    if (!ParseNumber(argv[i + 1], value)) {
      std::fprintf(stderr, "%s needs a number\n", argv[i]);
      return 2;
    }
    if (name == "--min-colors") {
      minColors = value;
    } else if (name == "--min-variance") {
      minVariance = value;
    } else if (name == "--max-dominant") {
      maxDominant = value;
    } else {
      std::fprintf(stderr, "unknown option %s\n", argv[i]);
      return 2;
    }
  }

  int width = 0;
  int height = 0;
  int channels = 0;
  unsigned char* pixels = stbi_load(argv[1], &width, &height, &channels, 4);
  if (pixels == nullptr) {
    std::fprintf(stderr, "FAIL: cannot read %s (%s)\n", argv[1], stbi_failure_reason());
    return 1;
  }
  const engine::ImageStats stats = engine::ComputeImageStats(pixels, width, height, 4);
  stbi_image_free(pixels);

  std::printf("%s: %dx%d, %d colours, mean luminance %.1f, variance %.1f, dominant colour %.1f%%\n", argv[1],
              stats.width, stats.height, stats.distinctColors, stats.meanLuminance, stats.luminanceVariance,
              100.0 * stats.dominantColorShare);
  bool ok = true;
  if (stats.distinctColors < minColors) {
    std::printf("FAIL: fewer than %.0f distinct colours\n", minColors);
    ok = false;
  }
  if (stats.luminanceVariance < minVariance) {
    std::printf("FAIL: luminance variance below %.1f\n", minVariance);
    ok = false;
  }
  if (stats.dominantColorShare > maxDominant) {
    std::printf("FAIL: one colour covers more than %.0f%% of the image\n", 100.0 * maxDominant);
    ok = false;
  }
  if (ok) std::printf("OK\n");
  return ok ? 0 : 1;
}

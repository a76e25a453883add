// tokentown-screenshot-check FILE.png [--min-colors N] [--min-variance V] [--max-dominant SHARE]
//                                     [--marker #RRGGBB [--marker-min-pixels N] [--marker-hue-tolerance DEG]
//                                      [--marker-min-saturation S] [--marker-min-value V]]
// Reads a screenshot back and fails (exit 1) when it looks like nothing was drawn: too few distinct
// colours, too little spread of brightness, or one colour covering nearly everything.
//
// With --marker it also looks for the player character, who wears that colour: at least
// --marker-min-pixels (default 150) pixels of the marker's hue (within --marker-hue-tolerance degrees,
// default 8; saturation at least --marker-min-saturation, default 0.8; brightness at least
// --marker-min-value, default 0.35) must lie in the central third of the image (the middle cell when it
// is cut in thirds across and down), which is where the follow camera keeps the character.
#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>

#include <stb_image.h>

#include "app/tokentown/screenshot_check/marker_colour.h"
#include "engine/backends/window/image_stats.h"
#include "engine/core/number_chars.h"

namespace {

bool ParseNumber(std::string_view text, double& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = engine::FromChars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

void PrintUsage(const char* program) {
  std::fprintf(stderr,
               "usage: %s FILE.png [--min-colors N] [--min-variance V] [--max-dominant SHARE]\n"
               "       [--marker #RRGGBB [--marker-min-pixels N] [--marker-hue-tolerance DEG]\n"
               "        [--marker-min-saturation S] [--marker-min-value V]]\n",
               program);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    PrintUsage(argv[0]);
    return 2;
  }
  double minColors = 64;
  double minVariance = 100;
  double maxDominant = 0.9;
  bool checkMarker = false;
  screenshot_check::MarkerRule marker;
  double markerMinPixels = 150;
  for (int i = 2; i < argc; i += 2) {
    const std::string_view name = argv[i];
    if (i + 1 >= argc) {
      std::fprintf(stderr, "%s needs a value\n", argv[i]);
      return 2;
    }
    const std::string_view text = argv[i + 1];
    if (name == "--marker") {
      const auto colour = screenshot_check::ParseHexColour(text);
      if (!colour) {
        std::fprintf(stderr, "--marker needs a colour as #RRGGBB\n");
        return 2;
      }
      marker.colour = *colour;
      checkMarker = true;
      continue;
    }
    double value = 0;
    if (!ParseNumber(text, value)) {
      std::fprintf(stderr, "%s needs a number\n", argv[i]);
      return 2;
    }
    if (name == "--min-colors") {
      minColors = value;
    } else if (name == "--min-variance") {
      minVariance = value;
    } else if (name == "--max-dominant") {
      maxDominant = value;
    } else if (name == "--marker-min-pixels") {
      markerMinPixels = value;
    } else if (name == "--marker-hue-tolerance") {
      marker.hueTolerance = static_cast<float>(value);
    } else if (name == "--marker-min-saturation") {
      marker.minSaturation = static_cast<float>(value);
    } else if (name == "--marker-min-value") {
      marker.minValue = static_cast<float>(value);
    } else {
      std::fprintf(stderr, "unknown option %s\n", argv[i]);
      PrintUsage(argv[0]);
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
  const screenshot_check::MarkerCount markerPixels =
      checkMarker ? screenshot_check::CountMarkerPixels(pixels, width, height, 4, marker)
                  : screenshot_check::MarkerCount{};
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
  if (checkMarker) {
    std::printf("marker #%02x%02x%02x: %d pixels in the central third, %d in the whole image\n", marker.colour.r,
                marker.colour.g, marker.colour.b, markerPixels.inCentre, markerPixels.total);
    if (markerPixels.inCentre < markerMinPixels) {
      std::printf("FAIL: fewer than %.0f marker pixels in the central third: the character is not in view there\n",
                  markerMinPixels);
      ok = false;
    }
  }
  if (ok) std::printf("OK\n");
  return ok ? 0 : 1;
}

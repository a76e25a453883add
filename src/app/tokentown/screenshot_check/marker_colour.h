#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>

// How the screenshot check finds the player character in a frame: the character wears a colour that
// nothing else in the towns has (a saturated orange), and lighting changes its brightness, hardly its
// hue. A pixel shows the marker when its hue is within `hueTolerance` degrees of the marker's, and it is
// at least `minSaturation` saturated and `minValue` bright (so shadows and the pale parts of the town
// never count). Header-only, so tests can use it without the desktop backend.
namespace screenshot_check {

struct Rgb {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
};

struct Hsv {
  float hue = 0.f;         // degrees, 0..360
  float saturation = 0.f;  // 0..1
  float value = 0.f;       // 0..1
};

inline Hsv ToHsv(Rgb colour) {
  const float r = colour.r / 255.f;
  const float g = colour.g / 255.f;
  const float b = colour.b / 255.f;
  const float high = std::max({r, g, b});
  const float low = std::min({r, g, b});
  const float range = high - low;
  Hsv hsv;
  hsv.value = high;
  hsv.saturation = high > 0.f ? range / high : 0.f;
  if (range > 0.f) {
    float hue = 0.f;
    if (high == r) {
      hue = std::fmod((g - b) / range, 6.f);
    } else if (high == g) {
      hue = (b - r) / range + 2.f;
    } else {
      hue = (r - g) / range + 4.f;
    }
    hsv.hue = hue * 60.f;
    if (hsv.hue < 0.f) hsv.hue += 360.f;
  }
  return hsv;
}

// "#rrggbb"; nothing for any other text.
inline std::optional<Rgb> ParseHexColour(std::string_view text) {
  if (text.size() != 7 || text[0] != '#') return std::nullopt;
  auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  std::uint8_t channels[3];
  for (int i = 0; i < 3; ++i) {
    const int high = digit(text[1 + 2 * i]);
    const int low = digit(text[2 + 2 * i]);
    if (high < 0 || low < 0) return std::nullopt;
    channels[i] = static_cast<std::uint8_t>(high * 16 + low);
  }
  return Rgb{channels[0], channels[1], channels[2]};
}

struct MarkerRule {
  Rgb colour{0xff, 0x5a, 0x00};  // the character's body (tools/scene_check: CharacterMarkerColor)
  float hueTolerance = 8.f;
  float minSaturation = 0.8f;
  float minValue = 0.35f;

  bool Matches(Rgb pixel) const {
    const Hsv marker = ToHsv(colour);
    const Hsv seen = ToHsv(pixel);
    if (seen.saturation < minSaturation || seen.value < minValue) return false;
    const float apart = std::abs(seen.hue - marker.hue);
    return std::min(apart, 360.f - apart) <= hueTolerance;
  }
};

struct MarkerCount {
  int inCentre = 0;  // in the middle cell of the image cut in thirds both ways
  int total = 0;
};

// `pixels`: width × height pixels of `channels` (3 or 4) bytes, RGB first, rows in any order (the centre
// cell is the same either way).
inline MarkerCount CountMarkerPixels(const std::uint8_t* pixels, int width, int height, int channels,
                                     const MarkerRule& rule) {
  MarkerCount count;
  for (int y = 0; y < height; ++y) {
    const bool middleRow = y >= height / 3 && y < height - height / 3;
    for (int x = 0; x < width; ++x) {
      const std::uint8_t* p = pixels + (static_cast<std::size_t>(y) * width + x) * channels;
      if (!rule.Matches(Rgb{p[0], p[1], p[2]})) continue;
      ++count.total;
      if (middleRow && x >= width / 3 && x < width - width / 3) ++count.inCentre;
    }
  }
  return count;
}

}  // namespace screenshot_check

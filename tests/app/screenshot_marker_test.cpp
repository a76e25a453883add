/*
 * Checks the marker rule, the hex colour parser and the pixel counter of the screenshot check.
 * Colours are parsed or built directly and put to a MarkerRule, and a small painted image shows
 * which pixels count as central.
 */
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "app/tokentown/screenshot_check/marker_colour.h"

namespace {

using screenshot_check::MarkerRule;
using screenshot_check::ParseHexColour;
using screenshot_check::Rgb;

struct Case {
  const char* colour;
  bool matches;
  const char* what;
};

TEST(ScreenshotMarkerTest, OnlyTheCharactersOrangeCountsHoweverItIsLit) {
  const MarkerRule rule;  // #ff5a00
  for (const Case& c : {Case{"#ff5a00", true, "the body colour itself"},
                        Case{"#c24400", true, "the body in the light's shade"},
                        Case{"#ff6a12", true, "the body under the warm sun"},
                        Case{"#4a1a00", false, "the body in deep shadow"},
                        Case{"#ff9f1c", false, "the tutorial arrow"},
                        Case{"#ffc83d", false, "a token"},
                        Case{"#e74c3c", false, "the character's cap"},
                        Case{"#ffd0b0", false, "a pale wall"},
                        Case{"#5d6d7e", false, "the road"}}) {
    const auto colour = ParseHexColour(c.colour);
    // Stops the test here, since the next line dereferences the optional.
    ASSERT_TRUE(colour.has_value()) << c.colour;
    EXPECT_EQ(rule.Matches(*colour), c.matches) << c.what << " " << c.colour;
  }
}

TEST(ScreenshotMarkerTest, AHueNearRedMatchesAcrossZeroDegrees) {
  MarkerRule rule;
  // Hue is an angle: 356 and 2 are 6 degrees apart across zero, while 356 and 11 are 15 apart.
  rule.colour = Rgb{0xff, 0x00, 0x10};                // hue 356
  EXPECT_TRUE(rule.Matches(Rgb{0xff, 0x0a, 0x00}));   // hue 2
  EXPECT_FALSE(rule.Matches(Rgb{0xff, 0x30, 0x00}));  // hue 11
}

TEST(ScreenshotMarkerTest, OnlyTheMiddleCellOfTheImageIsTheCentre) {
  constexpr int Size = 9;
  // Three equal channels make a grey, which must add nothing to the total of 5 expected below.
  std::vector<std::uint8_t> pixels(Size * Size * 3, 0x80);
  auto paint = [&pixels](int x, int y) {
    std::uint8_t* p = &pixels[(y * Size + x) * 3];
    p[0] = 0xff;
    p[1] = 0x5a;
    p[2] = 0x00;
  };
  paint(4, 4);
  paint(3, 5);  // the centre cell's corner
  paint(2, 4);  // just left of it
  paint(4, 6);  // just below it
  paint(0, 0);
  const auto count = screenshot_check::CountMarkerPixels(pixels.data(), Size, Size, 3, MarkerRule{});
  // The centre cell spans columns and rows 3 to 5, so only (4, 4) and (3, 5) fall inside it.
  EXPECT_EQ(count.inCentre, 2);
  EXPECT_EQ(count.total, 5);
}

TEST(ScreenshotMarkerTest, OnlyAHashAndSixHexDigitsAreAColour) {
  EXPECT_TRUE(ParseHexColour("#Ff5A00").has_value());
  for (const char* bad : {"ff5a00", "#ff5a0", "#ff5a000", "#gg5a00", ""}) EXPECT_FALSE(ParseHexColour(bad)) << bad;
}

}  // namespace

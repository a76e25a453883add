/*
 * Checks four small helpers: turning held keys into a direction, summarising frame times,
 * summarising an image's colours, and picking a sprite shape from a name. Each test stands alone
 * and shares no state with the others. The keyboard and shape tests loop over a table of cases,
 * while the two statistics tests feed in samples or pixels whose results can be worked out by
 * hand.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/backends/window/frame_time_stats.h"
#include "engine/backends/window/image_stats.h"
#include "engine/backends/window/keyboard_move.h"
#include "engine/backends/window/sprite_shapes.h"

namespace {

TEST(KeyboardMove, KeysGiveAUnitDirectionAndOppositesCancel) {
  struct Case {
    bool up, down, left, right;
    glm::vec2 expected;
  };
  // A unit vector at 45 degrees has equal parts of about 0.7071, as 0.7071² + 0.7071² = 1;
  // unnormalised keys would give (1, 1).
  const float diagonal = std::sqrt(0.5f);
  const Case cases[] = {
      {false, false, false, false, {0.f, 0.f}},  {true, false, false, false, {0.f, 1.f}},
      {false, true, false, false, {0.f, -1.f}},  {false, false, true, false, {-1.f, 0.f}},
      {false, false, false, true, {1.f, 0.f}},   {true, false, false, true, {diagonal, diagonal}},
      {true, true, false, false, {0.f, 0.f}},    {true, true, true, false, {-1.f, 0.f}},
      {true, true, true, true, {0.f, 0.f}},
  };
  for (const Case& c : cases) {
    // Opposite keys cancel before the length is set: up, down and left together give (-1, 0), not
    // a shortened vector.
    const glm::vec2 direction = engine::KeyboardMoveVector(c.up, c.down, c.left, c.right);
    EXPECT_NEAR(direction.x, c.expected.x, 1e-6f) << c.up << c.down << c.left << c.right;
    EXPECT_NEAR(direction.y, c.expected.y, 1e-6f) << c.up << c.down << c.left << c.right;
  }
}

TEST(FrameTimeStats, MedianAndPercentile) {
  engine::FrameTimeStats empty;
  EXPECT_EQ(empty.Median(), 0.0);
  EXPECT_EQ(empty.Percentile(0.95), 0.0);

  engine::FrameTimeStats odd(5);
  // Sorted, these are 1, 3, 5, 9, 100, so the median is the third. The outlier 100 shows up in the
  // high percentile but leaves the median alone.
  for (double ms : {9.0, 1.0, 5.0, 3.0, 100.0}) odd.Add(ms);
  EXPECT_EQ(odd.Median(), 5.0);
  EXPECT_EQ(odd.Percentile(0.95), 100.0);
  EXPECT_EQ(odd.Percentile(0.0), 1.0);

  engine::FrameTimeStats even;
  // With the even count 2, 4, 6, 8 the median averages the middle pair, (4 + 6) / 2 = 5, whereas
  // the percentile returns a real sample, 4.
  for (double ms : {4.0, 2.0, 8.0, 6.0}) even.Add(ms);
  EXPECT_EQ(even.Median(), 5.0);
  EXPECT_EQ(even.Percentile(0.5), 4.0);
}

TEST(ImageStats, TellsAnEmptyFrameFromADrawnOne) {
  const int width = 8;
  const int height = 4;
  std::vector<std::uint8_t> flat(width * height * 4, 0);
  for (std::size_t i = 0; i < flat.size(); i += 4) {
    flat[i] = 135;
    flat[i + 1] = 200;
    flat[i + 2] = 235;
    flat[i + 3] = 255;
  }
  const engine::ImageStats sky = engine::ComputeImageStats(flat.data(), width, height, 4);
  EXPECT_EQ(sky.distinctColors, 1);
  EXPECT_NEAR(sky.luminanceVariance, 0.0, 1e-6);
  EXPECT_DOUBLE_EQ(sky.dominantColorShare, 1.0);

  std::vector<std::uint8_t> checker(width * height * 3, 0);
  for (int i = 0; i < width * height; ++i) {
    // Half of the 32 pixels are white and half black, so the mean is 255 / 2 = 127.5 and each
    // pixel lies 127.5 away from it, which makes the variance 127.5².
    const std::uint8_t value = (i % 2 == 0) ? 255 : 0;
    checker[i * 3] = checker[i * 3 + 1] = checker[i * 3 + 2] = value;
  }
  const engine::ImageStats drawn = engine::ComputeImageStats(checker.data(), width, height, 3);
  EXPECT_EQ(drawn.distinctColors, 2);
  EXPECT_NEAR(drawn.meanLuminance, 127.5, 1e-6);
  EXPECT_NEAR(drawn.luminanceVariance, 127.5 * 127.5, 1e-3);
  EXPECT_DOUBLE_EQ(drawn.dominantColorShare, 0.5);

  // A null pointer is accepted together with a zero size.
  const engine::ImageStats none = engine::ComputeImageStats(nullptr, 0, 0, 4);
  EXPECT_EQ(none.distinctColors, 0);
}

TEST(SpriteShapes, NamesPickShapes) {
  struct Case {
    const char* name;
    engine::SpriteShape shape;
  };
  // The deciding word may stand at the start or the end of a name and in either case, as in
  // "arrow_up" and "ButtonPill".
  const Case cases[] = {
      {"", engine::SpriteShape::Rectangle},          {"Knob", engine::SpriteShape::Circle},
      {"token_icon", engine::SpriteShape::Circle},   {"CoinStack", engine::SpriteShape::Circle},
      {"progress-ring", engine::SpriteShape::Ring},  {"ButtonPill", engine::SpriteShape::Pill},
      {"arrow_up", engine::SpriteShape::Arrow},      {"RoundedRect", engine::SpriteShape::RoundedRectangle},
      {"white-square", engine::SpriteShape::Rectangle}, {"UISprite", engine::SpriteShape::RoundedRectangle},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::SpriteShapeFor(c.name), c.shape) << c.name;
}

}  // namespace

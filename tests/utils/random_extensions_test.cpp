/*
 * Checks random picks from collections and random points on the unit circle. Nearly all draws take
 * an engine::Random with a fixed seed, so a run can be repeated exactly. Where a draw must be
 * matched against another, two engines with the same seed advance side by side.
 */
#include "utils/random_extensions.h"

#include <gtest/gtest.h>

#include <list>
#include <set>
#include <string>
#include <vector>

#include "utils/random_on_unit_circle.h"

namespace {

using Utils::Extensions::GetRandomElement;
using Utils::Extensions::GetRandomElementAndRemove;

TEST(GetRandomElementTest, DrawsTheEnginesIndexFromTheSequence) {
  const std::vector<std::string> names{"a", "b", "c", "d", "e"};
  engine::Random picks(42);
  engine::Random indices(42);
  for (int i = 0; i < 50; ++i) {
    // Both engines stay in step only if a pick uses up the same draws as one Range(0, 5); an extra
    // draw would shift the later rounds.
    EXPECT_EQ(GetRandomElement(names, picks), names[static_cast<size_t>(indices.Range(0, 5))]);
  }
}

TEST(GetRandomElementTest, ReachesEveryElementOfAnySequence) {
  const std::list<int> values{1, 2, 3, 4};
  engine::Random random(7);
  std::set<int> seen;
  // A std::list has no indexing, so the pick has to work by iteration as well.
  for (int i = 0; i < 200; ++i) seen.insert(GetRandomElement(values, random));
  EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4}));
}

TEST(GetRandomElementTest, OneElementIsAlwaysDrawn) {
  engine::Random random(3);
  EXPECT_EQ(GetRandomElement(std::vector<int>{9}, random), 9);
  EXPECT_EQ(GetRandomElementAndRemove(std::set<int>{9}, random), 9);
  // Without an engine the draw cannot be seeded, but a single element leaves only one possible
  // result.
  EXPECT_EQ(GetRandomElement(std::vector<int>{9}), 9);
}

TEST(GetRandomElementTest, EmptySequenceIsAnArgumentError) {
  engine::Random random(1);
  // Runs one draw and expects std::invalid_argument with this exact text; an exception of another
  // type escapes and fails the test.
  const auto expectEmptyError = [](auto&& draw) {
    try {
      draw();
      ADD_FAILURE() << "no error for an empty sequence";
    } catch (const std::invalid_argument& error) {
      EXPECT_EQ(std::string(error.what()),
                "Cannot get random element from empty enumerable (Parameter 'enumerable')");
    }
  };
  expectEmptyError([&] { GetRandomElement(std::vector<int>{}, random); });
  expectEmptyError([&] { GetRandomElement(std::list<int>{}, random); });
  expectEmptyError([&] { GetRandomElementAndRemove(std::vector<int>{}, random); });
}

TEST(GetRandomElementAndRemoveTest, DrawsLikeGetRandomElementAndLeavesTheCallersCollection) {
  const std::vector<int> values{10, 20, 30, 40};
  engine::Random removing(11);
  engine::Random plain(11);
  for (int i = 0; i < 20; ++i) {
    // Each round draws from all four values again, since removal must not shrink the caller's
    // collection.
    EXPECT_EQ(GetRandomElementAndRemove(values, removing), GetRandomElement(values, plain));
  }
  EXPECT_EQ(values, (std::vector<int>{10, 20, 30, 40}));
}

TEST(RandomOnUnitCircleTest, GivesUnitLengthPointsAllRound) {
  engine::Random random(5);
  bool quadrants[4] = {};
  for (int i = 0; i < 200; ++i) {
    const glm::vec2 point = Utils::Utils::RandomOnUnitCircle(random);
    EXPECT_NEAR(point.x * point.x + point.y * point.y, 1.0f, 1e-5f);
    // Negative x adds 1 and negative y adds 2, so (-0.6, 0.8) marks quadrant 1 and (-0.6, -0.8)
    // marks quadrant 3.
    quadrants[(point.x >= 0 ? 0 : 1) + (point.y >= 0 ? 0 : 2)] = true;
  }
  EXPECT_TRUE(quadrants[0] && quadrants[1] && quadrants[2] && quadrants[3]);
}

}  // namespace

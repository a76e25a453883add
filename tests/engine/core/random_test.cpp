/*
 * Checks that the random generator repeats its sequence for a seed, keeps to half-open ranges and
 * is the one the runtime hands out. Draw collects a run of integers for comparing sequences, and
 * the other tests call the generator directly. Each draw moves the generator's state on, so the
 * expected values depend on the seed and on the number of calls before them.
 */
#include "engine/core/random.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <vector>

#include "support/runtime_fixture.h"

namespace {

// The generator is taken by reference, so a second call continues the sequence where the first one
// stopped.
std::vector<int> Draw(engine::Random& random, int count, int min, int max) {
  std::vector<int> values;
  for (int i = 0; i < count; ++i) values.push_back(random.Range(min, max));
  return values;
}

TEST(RandomTest, SameSeedSameSequence) {
  engine::Random a(42);
  engine::Random b(42);
  engine::Random c(43);
  const auto fromA = Draw(a, 50, 0, 1000);
  EXPECT_EQ(fromA, Draw(b, 50, 0, 1000));
  EXPECT_NE(fromA, Draw(c, 50, 0, 1000));
  // Seeding again must discard the state left by the 50 draws and start the sequence from its
  // beginning.
  a.Seed(42);
  EXPECT_EQ(fromA, Draw(a, 50, 0, 1000));
}

TEST(RandomTest, SequenceIsFixedAcrossPlatforms) {
  // xoshiro256** seeded through splitmix64 with seed 0, as an independent reference implementation
  // computes it. Seeded runs and tests rely on this never changing.
  engine::Random random(0);
  EXPECT_EQ(random.NextUInt64(), 0x99ec5f36cb75f2b4ULL);
  EXPECT_EQ(random.NextUInt64(), 0xbf6e1f784956452aULL);
  EXPECT_EQ(random.NextUInt64(), 0x1a5f849d4933e6e0ULL);
}

TEST(RandomTest, IntegerRangeExcludesTheUpperBoundAndCoversTheRest) {
  engine::Random random(7);
  std::array<int, 5> seen{};
  // With 5000 draws and a chance of 1 in 5, a count has a standard deviation of about 28, the root
  // of 5000 * 0.2 * 0.8. The tolerance of 150 below is more than five of those.
  for (int i = 0; i < 5000; ++i) {
    const int value = random.Range(-2, 3);
    ASSERT_GE(value, -2);
    ASSERT_LT(value, 3);
    // Adding 2 maps the values -2 to 2 onto the indices 0 to 4.
    ++seen[static_cast<std::size_t>(value + 2)];
  }
  // Uniform: each of 5 values about 1000 times.
  for (int count : seen) EXPECT_NEAR(count, 1000, 150);
}

TEST(RandomTest, EmptyOrInvertedRangeGivesTheMinimum) {
  engine::Random random(1);
  EXPECT_EQ(random.Range(4, 4), 4);
  EXPECT_EQ(random.Range(4, 1), 4);
  EXPECT_FLOAT_EQ(random.Range(2.f, 2.f), 2.f);
}

TEST(RandomTest, FullIntRangeWorks) {
  engine::Random random(3);
  // The width of this range is 2^32 - 1, which does not fit in an int, so computing max - min as
  // int would overflow.
  const int min = std::numeric_limits<int>::min();
  const int max = std::numeric_limits<int>::max();
  bool sawNegative = false;
  bool sawPositive = false;
  for (int i = 0; i < 100; ++i) {
    const int value = random.Range(min, max);
    ASSERT_LT(value, max);
    sawNegative |= value < 0;
    sawPositive |= value > 0;
  }
  EXPECT_TRUE(sawNegative && sawPositive);
}

TEST(RandomTest, FloatRangeIsHalfOpen) {
  engine::Random random(5);
  constexpr float TwoPi = 6.2831855f;
  for (int i = 0; i < 10000; ++i) {
    // Scaling a number just below 1 can round up to the upper bound in float arithmetic, which
    // would break the half-open range.
    const float value = random.Range(0.f, TwoPi);
    ASSERT_GE(value, 0.f);
    ASSERT_LT(value, TwoPi);
    const float unit = random.Value();
    ASSERT_GE(unit, 0.f);
    ASSERT_LT(unit, 1.f);
  }
}

class DefaultRandomTest : public support::RuntimeFixture {};

TEST_F(DefaultRandomTest, IsTheRuntimesSeededGenerator) {
  ResetRuntime(engine::RuntimeOptions{.dataDir = "", .version = "", .seed = 99});
  EXPECT_EQ(&engine::DefaultRandom(), &GetRuntime().GetRandom());
  // A fresh generator with the same seed matches only while nothing has drawn from the runtime's
  // generator since the reset.
  engine::Random expected(99);
  EXPECT_EQ(engine::DefaultRandom().Range(0, 1 << 30), expected.Range(0, 1 << 30));
}

}  // namespace

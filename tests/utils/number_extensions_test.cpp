#include "utils/number_extensions.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using Utils::Extensions::Elevate;
using Utils::Extensions::Round;

TEST(ElevateTest, RaisesBigNumbersToIntegerPowers) {
  const BigNumber two(2);
  EXPECT_EQ(Elevate(two, 0).ToDouble(), 1.0);
  EXPECT_EQ(Elevate(two, 1).ToDouble(), 2.0);
  EXPECT_EQ(Elevate(two, 10).ToDouble(), 1024.0);
  EXPECT_EQ(Elevate(BigNumber(1.5), 3).ToDouble(), 3.375);
  const BigNumber big = Elevate(BigNumber(1000), 7);
  EXPECT_DOUBLE_EQ(big.coefficient, 1.0);
  EXPECT_EQ(big.magnitude, 7);
  // Far beyond a double: the value stays finite in coefficient and magnitude.
  const BigNumber huge = Elevate(BigNumber(10), 400);
  EXPECT_NEAR(huge.coefficient, 10.0, 1e-9);
  EXPECT_EQ(huge.magnitude, 133);
}

TEST(ElevateTest, RaisesFloatsInSinglePrecisionBySquaring) {
  EXPECT_EQ(Elevate(3.0f, 0), 1.0f);
  EXPECT_EQ(Elevate(3.0f, 1), 3.0f);
  EXPECT_EQ(Elevate(10.0f, 2), 100.0f);
  const float base = 1.1f;
  const float squared = base * base;
  // 5 = 2·2 + 1: ((b·b)·(b·b))·b, which rounds differently from b·b·b·b·b.
  EXPECT_EQ(Elevate(base, 5), squared * squared * base);
  EXPECT_EQ(Elevate(base, 3), squared * base);
}

TEST(RoundTest, CutsToDecimals) {
  EXPECT_DOUBLE_EQ(Round(1.239, 2), 1.23);
  EXPECT_FLOAT_EQ(Round(1.239f, 2), 1.23f);
  EXPECT_DOUBLE_EQ(Round(-1.239, 2), -1.23);
  EXPECT_DOUBLE_EQ(Round(7.9, 0), 7.0);
  EXPECT_FLOAT_EQ(Round(0.5f, 3), 0.5f);
}

TEST(RoundTest, SaturatesWhenTheScaledNumberLeavesInt32) {
  // 1e10 × 100 does not fit an Int32; the cut saturates instead of being undefined.
  EXPECT_DOUBLE_EQ(Round(1e10, 2), static_cast<double>(INT_MAX) / 100.0);
}

TEST(ToTimeTextTest, IsGenerateTimeText) { EXPECT_EQ(Utils::Extensions::ToTimeText(61), "1m 1s"); }

}  // namespace

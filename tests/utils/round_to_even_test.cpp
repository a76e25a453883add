#include "utils/round_to_even.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using Utils::Extensions::RoundToEven;

struct RoundCase {
  double value;
  int decimals;
  double rounded;
};

class RoundToEvenTest : public ::testing::TestWithParam<RoundCase> {};

TEST_P(RoundToEvenTest, RoundsHalvesToTheEvenNeighbour) {
  EXPECT_EQ(RoundToEven(GetParam().value, GetParam().decimals), GetParam().rounded);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RoundToEvenTest,
    ::testing::Values(
        // Whole numbers: a paid price of 249.5 shows 250, 248.5 shows 248.
        RoundCase{249.5, 0, 250.0}, RoundCase{248.5, 0, 248.0}, RoundCase{0.5, 0, 0.0}, RoundCase{1.5, 0, 2.0},
        RoundCase{-2.5, 0, -2.0}, RoundCase{1234.4999, 0, 1234.0},
        // Decimals: the binary value decides; 1.005 is stored just below its tie.
        RoundCase{0.125, 2, 0.12}, RoundCase{0.375, 2, 0.38}, RoundCase{1.005, 2, 1.0}, RoundCase{0.6, 2, 0.6},
        RoundCase{2.675, 2, 2.68}, RoundCase{1.23456, 4, 1.2346},
        // Out-of-range decimals are held to what a double shows; huge values have no decimals to round.
        RoundCase{2.5, -3, 2.0}, RoundCase{0.1, 40, 0.1}, RoundCase{1e16 + 2.0, 2, 1e16 + 2.0},
        RoundCase{-1e300, 0, -1e300}));

TEST(RoundToEvenTest, PassesNonFiniteValuesThrough) {
  EXPECT_TRUE(std::isnan(RoundToEven(std::numeric_limits<double>::quiet_NaN(), 2)));
  EXPECT_EQ(RoundToEven(std::numeric_limits<double>::infinity(), 2), std::numeric_limits<double>::infinity());
  EXPECT_TRUE(std::isnan(RoundToEven(std::numeric_limits<float>::quiet_NaN(), 1)));
}

TEST(RoundToEvenTest, RoundsFloatsInSinglePrecision) {
  EXPECT_EQ(RoundToEven(2.5f), 2.f);
  EXPECT_EQ(RoundToEven(3.5f), 4.f);
  EXPECT_EQ(RoundToEven(0.125f, 2), 0.12f);
  EXPECT_EQ(RoundToEven(1.2345678f, 9), RoundToEven(1.2345678f, 6));
  EXPECT_EQ(RoundToEven(123456792.f, 2), 123456792.f);
}

}  // namespace

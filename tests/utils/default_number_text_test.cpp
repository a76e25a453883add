#include "utils/default_number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct DoubleCase {
  double value;
  const char* text;
};

class DoubleTextTest : public ::testing::TestWithParam<DoubleCase> {};

TEST_P(DoubleTextTest, WritesShortestDigitsInTheGameForm) {
  EXPECT_EQ(Utils::Utils::DoubleText(GetParam().value), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DoubleTextTest,
    ::testing::Values(
        // Whole numbers stay plain up to 15 significant digits, then switch to an exponent.
        DoubleCase{0.0, "0"}, DoubleCase{2.0, "2"}, DoubleCase{250.0, "250"}, DoubleCase{-60.0, "-60"},
        DoubleCase{1000.0, "1000"}, DoubleCase{999999999999999.0, "999999999999999"},
        DoubleCase{1e15, "1E+15"}, DoubleCase{1e16, "1E+16"}, DoubleCase{1.5e300, "1.5E+300"},
        DoubleCase{123456789012345680.0, "1.2345678901234568E+17"},
        // Fractions: the shortest digits that read back, not the binary expansion.
        DoubleCase{0.6, "0.6"}, DoubleCase{0.1 + 0.2, "0.30000000000000004"}, DoubleCase{12.25, "12.25"},
        DoubleCase{-0.5, "-0.5"}, DoubleCase{123456789012345.6, "123456789012345.6"},
        // Small numbers keep plain digits down to 0.0001.
        DoubleCase{0.0001, "0.0001"}, DoubleCase{0.00015, "0.00015"}, DoubleCase{0.000015, "1.5E-05"},
        DoubleCase{1e-5, "1E-05"}, DoubleCase{5e-324, "5E-324"},
        DoubleCase{std::numeric_limits<double>::quiet_NaN(), "NaN"},
        DoubleCase{std::numeric_limits<double>::infinity(), "Infinity"},
        DoubleCase{-std::numeric_limits<double>::infinity(), "-Infinity"}, DoubleCase{-0.0, "-0"}));

struct FloatCase {
  float value;
  const char* text;
};

class FloatTextTest : public ::testing::TestWithParam<FloatCase> {};

TEST_P(FloatTextTest, WritesShortestSinglePrecisionDigits) {
  EXPECT_EQ(Utils::Utils::FloatText(GetParam().value), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FloatTextTest,
    ::testing::Values(
        // The digits a float holds, not those of the double it widens to (0.6f is 0.60000002384...).
        FloatCase{0.6f, "0.6"}, FloatCase{1.1f, "1.1"}, FloatCase{250.f, "250"},
        // Whole numbers below ten million are plain digits.
        FloatCase{9999999.f, "9999999"}, FloatCase{1e7f, "1E+07"}, FloatCase{16777216.f, "16777216"},
        FloatCase{123456792.f, "1.2345679E+08"}, FloatCase{3.4028235e38f, "3.4028235E+38"},
        FloatCase{0.0001f, "0.0001"}, FloatCase{1.5e-5f, "1.5E-05"}, FloatCase{-2.5f, "-2.5"}));

}  // namespace

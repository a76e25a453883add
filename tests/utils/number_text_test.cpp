/*
 * Checks the short text NumberToString writes for int counts, from plain digits up to thousands
 * and millions.
 */
#include "utils/number_text.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

struct NumberTextCase {
  int number;
  const char* text;
};

class NumberToStringTest : public ::testing::TestWithParam<NumberTextCase> {};

TEST_P(NumberToStringTest, WritesShortCount) {
  EXPECT_EQ(Utils::Utils::NumberToString(GetParam().number), GetParam().text);
}

// Decimals are cut, never rounded up: 1999 gives 1.99K and 999,999 gives 999K. M is the largest
// unit reached, so INT_MAX is 2147.483647 million and reads 2147.4M, keeping one decimal despite
// its four whole digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, NumberToStringTest,
    ::testing::Values(NumberTextCase{0, "0"}, NumberTextCase{-5, "-5"}, NumberTextCase{999, "999"},
                      NumberTextCase{1000, "1K"}, NumberTextCase{1010, "1.01K"}, NumberTextCase{1234, "1.23K"},
                      NumberTextCase{1999, "1.99K"}, NumberTextCase{9999, "9.99K"},
                      NumberTextCase{10'000, "10K"}, NumberTextCase{12'345, "12.3K"},
                      NumberTextCase{99'999, "99.9K"}, NumberTextCase{123'456, "123K"},
                      NumberTextCase{999'999, "999K"}, NumberTextCase{1'000'000, "1M"},
                      NumberTextCase{1'234'567, "1.23M"}, NumberTextCase{10'000'000, "10M"},
                      NumberTextCase{12'345'678, "12.3M"}, NumberTextCase{INT_MAX, "2147.4M"}));

}  // namespace

/*
 * Runs Utils::DoubleText over a table of doubles and compares the text it writes.
 */
#include <string_view>

#include <gtest/gtest.h>

#include "utils/double_text.h"

namespace {

TEST(DoubleTextTest, PlainNumbersReadAsWrittenAndVeryLargeOrSmallOnesInExponentForm) {
  struct Case {
    double value;
    std::string_view text;
  };
  // Plain digits cover 0.0001 up to fifteen whole digits; negative zero loses its sign.
  for (const Case& number : {Case{250.0, "250"}, Case{0.6, "0.6"}, Case{-3.25, "-3.25"}, Case{0.0, "0"}, Case{-0.0, "0"},
                             Case{999999999999999.0, "999999999999999"}, Case{1e15, "1E+15"}, Case{1.5e20, "1.5E+20"},
                             Case{0.00001, "1E-05"}, Case{0.0001, "0.0001"}}) {
    // Streaming the value identifies the failing case, since all share one test.
    EXPECT_EQ(Utils::DoubleText(number.value).View(), number.text) << number.value;
  }
}

}  // namespace

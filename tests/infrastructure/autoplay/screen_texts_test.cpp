/*
 * Pins how amounts on screen are read back into numbers: single amounts with their suffixes or
 * exponents, and two amounts parted by a slash. Text that is not wholly an amount must give no
 * value rather than a partial one.
 */
#include "infrastructure/autoplay/screen_texts.h"

#include <gtest/gtest.h>

namespace Infrastructure::Autoplay {
namespace {

TEST(ScreenTextsTest, ReadsAmountsAsTheGameWritesThem) {
  struct Case {
    const char* text;
    std::optional<double> value;
  };
  const Case cases[] = {
      {"0", 0.0},           {"999", 999.0},    {"1.50K", 1500.0}, {"12.3M", 12.3e6}, {"2B", 2e9},
      {"4T", 4e12},         {"2a", 2e15},      {"1.5E+20", 1.5e20}, {" 250 ", 250.0}, {"-1.50M", -1.5e6},
      {"", std::nullopt},   {"abc", std::nullopt}, {"1K1", std::nullopt}, {"7 / 20", std::nullopt},
      {"12Q", std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<double> value = ParseAmountText(c.text);
    ASSERT_EQ(value.has_value(), c.value.has_value()) << c.text;
    if (value) {
      // The tolerance grows with the amount: 12.3M may be off by 0.0123, while 0 must be exact.
      EXPECT_NEAR(*value, *c.value, 1e-9 * std::abs(*c.value)) << c.text;
    }
  }
}

TEST(ScreenTextsTest, ReadsCountersAndPriceLabelsAsPairs) {
  const auto counter = ParseAmountPair("7 / 20");
  ASSERT_TRUE(counter);
  EXPECT_EQ(counter->first, 7.0);
  EXPECT_EQ(counter->second, 20.0);
  const auto price = ParseAmountPair("250/1.20K");
  ASSERT_TRUE(price);
  EXPECT_EQ(price->first, 250.0);
  EXPECT_EQ(price->second, 1200.0);
  // Both halves must be amounts and the slash must be there; one readable half is not enough.
  for (const char* text : {"7 /", "/ 20", "seven / 20", "7 20"}) EXPECT_FALSE(ParseAmountPair(text)) << text;
}

}  // namespace
}  // namespace Infrastructure::Autoplay

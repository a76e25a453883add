/*
 * Writes and reads numbers with both the engine's fallback and the standard library and compares
 * the results. Standard and Fallback each turn a value into text, and ExpectSameText compares the
 * two in plain and scientific form, for chosen edge values and then for seeded random ones. The
 * reading test parses a table of texts with both parsers and compares the error, the stopping
 * point and the value.
 */
#include "engine/core/number_chars.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <system_error>

// The browser build's floating-point texts are made by the printf/strtod fallback; here, where the
// standard library has its own, the fallback must write and read exactly what the standard does. (The
// browser build itself has nothing to compare with.)
#if defined(__cpp_lib_to_chars)

namespace {
template <class Number>
std::string Standard(Number value, bool scientific) {
  // The longest shortest-form double, such as -2.2250738585072014e-308, has 24 characters, so 64
  // leave plenty of room.
  char buffer[64];
  const auto result = scientific ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific)
                                 : std::to_chars(buffer, buffer + sizeof buffer, value);
  // to_chars writes no terminating null, so the end of the text is known only from the returned
  // pointer.
  return std::string(buffer, result.ptr);
}

template <class Number>
std::string Fallback(Number value, bool scientific) {
  char buffer[64];
  // The fallback takes a double, so a float is widened first and the flag tells it what the value
  // was: 0.1f must give 0.1, not the 0.10000000149011612 of its widened form.
  const auto result = engine::detail::FloatToChars(buffer, buffer + sizeof buffer, static_cast<double>(value),
                                                   std::is_same_v<Number, float>, scientific);
  EXPECT_EQ(result.ec, std::errc());
  return std::string(buffer, result.ptr);
}

template <class Number>
void ExpectSameText(Number value) {
  // The plain form picks the shorter of fixed and scientific text, so 100.0 gives 100, while the
  // forced scientific form gives 1e+02.
  for (const bool scientific : {false, true}) {
    EXPECT_EQ(Fallback(value, scientific), Standard(value, scientific)) << value << (scientific ? " scientific" : "");
  }
}

TEST(NumberCharsTest, TheFallbackWritesWhatTheStandardLibraryWrites) {
  const double doubles[] = {0.0, -0.0, 1.0, -1.5, 0.1, 0.3, 1.0 / 3.0, 100.0, 1e21, 1e22, 123456789012345680.0,
                            1e-5, 2.5e-7, 5e-324, std::numeric_limits<double>::max(), 1234.5, 1000000.0,
                            std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
  for (const double value : doubles) ExpectSameText(value);
  const float floats[] = {0.f, 12.3f, 1.23f, 0.1f, 1e10f, 3.4028235e38f, 1e-45f, 999.5f, 16777216.f};
  for (const float value : floats) ExpectSameText(value);

  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> exponent(-30.0, 30.0);
  for (int i = 0; i < 2000; ++i) {
    // Drawing the exponent evenly spreads the values over about 60 powers of ten, all within the
    // normal range of a float too.
    const double value = std::pow(10.0, exponent(random)) * (i % 2 == 0 ? 1.0 : -1.0);
    ExpectSameText(value);
    ExpectSameText(static_cast<float>(value));
  }
}

TEST(NumberCharsTest, TheFallbackReadsWhatTheStandardLibraryReads) {
  struct Case {
    const char* text;
    std::errc error;
    std::size_t consumed;
  };
  // from_chars is stricter than strtod: it takes no leading plus or space, and it knows no hex
  // prefix, so 0x10 stops after the 0. 1e999 is well formed but too large, so its 5 characters are
  // consumed although an error comes back.
  const Case cases[] = {
      {"1.5", std::errc(), 3},          {"-2e3", std::errc(), 4},       {"0.1x", std::errc(), 3},
      {"+1", std::errc::invalid_argument, 0}, {" 1", std::errc::invalid_argument, 0}, {"", std::errc::invalid_argument, 0},
      {"0x10", std::errc(), 1},         {"1e999", std::errc::result_out_of_range, 5}, {"inf", std::errc(), 3},
      {"abc", std::errc::invalid_argument, 0},
  };
  for (const Case& c : cases) {
    const std::string text = c.text;
    // Both start from a number that no case contains, so a parser that reports success without
    // storing a value is noticed.
    double standard = -7.0;
    double fallback = -7.0;
    const auto expected = std::from_chars(text.data(), text.data() + text.size(), standard);
    const auto actual = engine::detail::FloatFromChars(text.data(), text.data() + text.size(), fallback, false);
    EXPECT_EQ(expected.ec, c.error) << text;
    EXPECT_EQ(actual.ec, c.error) << text;
    EXPECT_EQ(actual.ptr - text.data(), expected.ptr - text.data()) << text;
    EXPECT_EQ(static_cast<std::size_t>(actual.ptr - text.data()), c.consumed) << text;
    if (c.error == std::errc()) {
      EXPECT_EQ(fallback, standard) << text;
    }
  }
}

}  // namespace

#endif  // __cpp_lib_to_chars

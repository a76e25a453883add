#include "utils/big_number.h"

#include <cmath>
#include <cstdio>
#include <iterator>

namespace {

// Display runs on the main thread only, so one buffer serves every ToString call. It is sized for the
// worst unnormalised value a damaged save could hold (a 309-digit whole part), not just for "999.99Kᵗʰ".
char g_textBuffer[512];
char g_nameBuffer[32];

constexpr std::string_view StandardNames[] = {"", "K", "M", "B", "T"};
// "ᵗʰ": U+1D57 MODIFIER LETTER SMALL T, U+02B0 MODIFIER LETTER SMALL H.
constexpr std::string_view NegativeSuffix = "\xE1\xB5\x97\xCA\xB0";

char* WriteUnsigned(char* out, uint64_t value) {
  char digits[20];
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  while (count > 0) *out++ = digits[--count];
  return out;
}

char* WriteView(char* out, std::string_view text) {
  for (char ch : text) *out++ = ch;
  return out;
}

// The value truncated toward zero as a plain decimal integer.
char* WriteTruncated(char* out, double value) {
  const double whole = std::trunc(value);
  if (whole > -9.0e18 && whole < 9.0e18) {
    const auto integer = static_cast<int64_t>(whole);
    if (integer < 0) {
      *out++ = '-';
      return WriteUnsigned(out, static_cast<uint64_t>(-integer));
    }
    return WriteUnsigned(out, static_cast<uint64_t>(integer));
  }
  // Only reachable from an unnormalised coefficient; still the exact digits.
  const int written = std::snprintf(out, 400, "%.0f", whole);
  return out + (written > 0 ? written : 0);
}

// value × scale rounded to an integer, ties to even, judged on the exact value of the double: the product
// may round onto a tie that the true value does not reach (1.005 is stored a hair below 1.005).
int64_t RoundScaledHalfEven(double value, double scale) {
  const double product = value * scale;
  double rounded = std::nearbyint(product);
  const double offset = product - rounded;
  if (offset == 0.5 || offset == -0.5) {
    const double error = std::fma(value, scale, -product);
    if (offset == 0.5 && error > 0.0) rounded += 1.0;
    if (offset == -0.5 && error < 0.0) rounded -= 1.0;
  }
  return static_cast<int64_t>(rounded);
}

// Three numerals of a coefficient >= 1: 1.50, 12.3, 123; whole after rounding writes alone (2, 100).
char* WriteThreeNumerals(char* out, double coefficient) {
  const double whole = std::trunc(coefficient);
  if (whole >= 100.0) return WriteTruncated(out, whole);

  const bool twoDecimals = whole < 10.0;
  const int64_t scale = twoDecimals ? 100 : 10;
  const int64_t scaled = RoundScaledHalfEven(coefficient, static_cast<double>(scale));
  const int64_t fraction = scaled % scale;
  out = WriteUnsigned(out, static_cast<uint64_t>(scaled / scale));
  if (fraction == 0) return out;
  *out++ = '.';
  if (twoDecimals) {
    *out++ = static_cast<char>('0' + fraction / 10);
    *out++ = static_cast<char>('0' + fraction % 10);
  } else {
    *out++ = static_cast<char>('0' + fraction);
  }
  return out;
}

// Spreadsheet-style lowercase letters after the standard names: 5 → a, 30 → z, 31 → aa, 707 → aaa.
char* WriteMagnitudeName(char* out, int64_t magnitude) {
  const bool negative = magnitude < 0;
  const uint64_t size = negative ? static_cast<uint64_t>(-magnitude) : static_cast<uint64_t>(magnitude);
  if (size < std::size(StandardNames)) {
    out = WriteView(out, StandardNames[size]);
  } else {
    uint64_t n = size - (std::size(StandardNames) - 1);
    char letters[16];
    int count = 0;
    while (n > 0) {
      --n;
      letters[count++] = static_cast<char>('a' + n % 26);
      n /= 26;
    }
    while (count > 0) *out++ = letters[--count];
  }
  if (negative) out = WriteView(out, NegativeSuffix);
  return out;
}

}  // namespace

std::string_view BigNumber::ToString() const {
  double c = coefficient;
  int64_t m = magnitude;
  if (std::isnan(c)) return "NaN";
  if (std::isinf(c)) return c > 0.0 ? "Infinity" : "-Infinity";

  char* const begin = g_textBuffer;
  char* out = begin;
  if (m == 0) {
    out = WriteTruncated(out, c);
  } else if (m == 1 && c < 1.0) {
    out = WriteTruncated(out, c * 1000.0);
  } else if (c == 0.0) {
    // An unnormalised zero from a save file; the scaling below would never reach 1.
    *out++ = '0';
  } else {
    // A negative amount is written as a minus sign and the text of its size: -1.50M.
    if (c < 0.0) {
      *out++ = '-';
      c = -c;
    }
    while (c < 1.0) {
      c *= 1000.0;
      --m;
    }
    out = WriteThreeNumerals(out, c);
    out = WriteMagnitudeName(out, m);
  }
  return std::string_view(begin, static_cast<size_t>(out - begin));
}

std::string_view BigNumber::GetMagnitudeName(int magnitude) {
  if (magnitude >= 0 && magnitude < static_cast<int>(std::size(StandardNames))) {
    return StandardNames[magnitude];
  }
  char* const end = WriteMagnitudeName(g_nameBuffer, magnitude);
  return std::string_view(g_nameBuffer, static_cast<size_t>(end - g_nameBuffer));
}

/*
 * Both public functions run one template and differ only in the digit limit they pass. Non-finite
 * values and zero are answered first. Any other value is split into bare digits and a decimal
 * scale, and the scale then picks a scientific, leading-zero or plain layout.
 */
#include "utils/default_number_text.h"
#include "engine/core/number_chars.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

namespace Utils::Utils {

namespace {

// The digits of a number without sign or point, and where the point goes: value = 0.digits × 10^scale.
struct Digits {
  char digits[32];
  int count = 0;
  int scale = 0;
};

// The shortest round-trip digits, read out of the scientific form the standard library writes
// ("1.5e-05": digits 15, exponent -5).
template <class Number>
Digits ShortestDigits(Number magnitude) {
  char buffer[64];
  const auto result = engine::ToCharsScientific(buffer, buffer + sizeof(buffer), magnitude);
  Digits out;
  const char* at = buffer;
  for (; at < result.ptr && *at != 'e'; ++at) {
    if (*at != '.') out.digits[out.count++] = *at;
  }
  int exponent = 0;
  // from_chars accepts a minus sign but not a plus, so only a plus is stepped over.
  if (at < result.ptr) std::from_chars(at + (at[1] == '+' ? 2 : 1), result.ptr, exponent);
  // Trailing zeros carry nothing: 2.50e+02 has the digits 25.
  while (out.count > 1 && out.digits[out.count - 1] == '0') --out.count;
  // Scientific form has one digit before the point and 0.digits has none: 1.5e-05 gives scale -4.
  out.scale = exponent + 1;
  return out;
}

template <class Number>
std::string Write(Number value, int exactDigits) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";

  std::string text;
  if (std::signbit(value)) text.push_back('-');
  if (value == 0) {
    text.push_back('0');
    return text;
  }
  const Digits d = ShortestDigits(std::fabs(value));
  // A whole number with more digits than the limit still shows them all: the double
  // 1234567890123456 has 16 digits and scale 16 and stays plain, while 1e15, one digit with scale
  // 16, becomes 1E+15.
  const int maxDigits = d.count > exactDigits ? d.count : exactDigits;

  if (d.scale > maxDigits || d.scale < -3) {
    text.push_back(d.digits[0]);
    if (d.count > 1) {
      text.push_back('.');
      text.append(d.digits + 1, static_cast<std::size_t>(d.count - 1));
    }
    const int exponent = d.scale - 1;
    text.push_back('E');
    text.push_back(exponent < 0 ? '-' : '+');
    const int shown = std::abs(exponent);
    if (shown < 10) text.push_back('0');
    text.append(std::to_string(shown));
    return text;
  }

  // 0.00015 is digits 15 with scale -3, so three zeros follow the point.
  if (d.scale <= 0) {
    text.append("0.");
    text.append(static_cast<std::size_t>(-d.scale), '0');
    text.append(d.digits, static_cast<std::size_t>(d.count));
    return text;
  }
  for (int i = 0; i < d.scale; ++i) text.push_back(i < d.count ? d.digits[i] : '0');
  if (d.count > d.scale) {
    text.push_back('.');
    text.append(d.digits + d.scale, static_cast<std::size_t>(d.count - d.scale));
  }
  return text;
}

}  // namespace

std::string DoubleText(double value) { return Write(value, 15); }

std::string FloatText(float value) { return Write(value, 7); }

}  // namespace Utils::Utils

/*
 * Writes and reads floating-point text with the C library, giving the results of to_chars and
 * from_chars. Writing looks for the fewest digits that survive a round trip, lays them out in
 * scientific or fixed form, and copies the text out only if it fits. Reading screens the start of
 * the input, lets strtod or strtof do the work on a terminated copy, and maps the end back to the
 * caller's range.
 */
#include "engine/core/number_chars.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace engine::detail {

namespace {

// The shortest significant digits that read back as the value, with the decimal exponent of the first.
struct ShortestDigits {
  // Digits without the point or trailing zeros: 1500 is "15" with count 2 and exponent 3.
  char digits[24] = {};
  int count = 0;
  int exponent = 0;
};

bool ReadsBack(const char* text, double value, bool isFloat) {
  // A float is compared after strtof, since fewer digits are enough to single out a float than a
  // double.
  return isFloat ? std::strtof(text, nullptr) == static_cast<float>(value) : std::strtod(text, nullptr) == value;
}

ShortestDigits Shortest(double magnitude, bool isFloat) {
  char text[48];
  // 9 digits for a float and 17 for a double are enough to tell any two values apart, so the last
  // try needs no check.
  const int maxDigits = isFloat ? 9 : 17;
  for (int precision = 1; precision <= maxDigits; ++precision) {
    std::snprintf(text, sizeof text, "%.*e", precision - 1, magnitude);
    if (precision == maxDigits || ReadsBack(text, magnitude, isFloat)) break;
  }
  ShortestDigits out;
  const char* at = text;
  for (; *at != '\0' && *at != 'e'; ++at) {
    if (*at != '.') out.digits[out.count++] = *at;
  }
  out.exponent = *at == 'e' ? std::atoi(at + 1) : 0;
  while (out.count > 1 && out.digits[out.count - 1] == '0') --out.count;
  return out;
}

// Digits "15" with exponent -5 become "1.5e-05"; the exponent has at least two digits.
std::string Scientific(const ShortestDigits& d) {
  std::string text(1, d.digits[0]);
  if (d.count > 1) text.append(".").append(d.digits + 1, static_cast<std::size_t>(d.count - 1));
  char exponent[16];
  std::snprintf(exponent, sizeof exponent, "e%c%02d", d.exponent < 0 ? '-' : '+', std::abs(d.exponent));
  return text + exponent;
}

std::string Fixed(const ShortestDigits& d, double magnitude) {
  const std::string digits(d.digits, static_cast<std::size_t>(d.count));
  if (d.exponent >= d.count - 1) {
    // A whole number is written with every digit of its exact value, as printf's "%.0f" does.
    char whole[320];
    // The largest double has 309 digits before the point, so 320 characters hold any value.
    std::snprintf(whole, sizeof whole, "%.0f", magnitude);
    return whole;
  }
  if (d.exponent >= 0) {
    // Digits "125" with exponent 1 put the point after two digits: "12.5".
    const auto point = static_cast<std::size_t>(d.exponent + 1);
    return digits.substr(0, point) + "." + digits.substr(point);
  }
  // Digits "15" with exponent -3 need two zeros after the point: "0.0015".
  return "0." + std::string(static_cast<std::size_t>(-d.exponent - 1), '0') + digits;
}

std::to_chars_result Copy(char* first, char* last, const std::string& text) {
  // Nothing is written when the text does not fit, and no terminating zero is added when it does.
  if (static_cast<std::size_t>(last - first) < text.size()) return {last, std::errc::value_too_large};
  std::memcpy(first, text.data(), text.size());
  return {first + text.size(), std::errc()};
}

}  // namespace

std::to_chars_result FloatToChars(char* first, char* last, double value, bool isFloat, bool scientific) {
  // signbit also sees the minus of negative zero, which a comparison with 0 would miss; it comes
  // out as "-0".
  std::string text = std::signbit(value) ? "-" : "";
  const double magnitude = std::fabs(value);
  if (std::isnan(value)) {
    text += "nan";
  } else if (std::isinf(value)) {
    text += "inf";
  } else if (magnitude == 0.0) {
    text += scientific ? "0e+00" : "0";
  } else {
    const ShortestDigits digits = Shortest(magnitude, isFloat);
    const std::string exponentForm = Scientific(digits);
    if (scientific) {
      text += exponentForm;
    } else {
      // The shorter of the two forms; the fixed one on a tie.
      const std::string fixedForm = Fixed(digits, isFloat ? static_cast<double>(static_cast<float>(magnitude)) : magnitude);
      // 10000 ties with "1e+04" at five characters and stays fixed; 100000 is longer than "1e+05"
      // and turns scientific.
      text += fixedForm.size() <= exponentForm.size() ? fixedForm : exponentForm;
    }
  }
  return Copy(first, last, text);
}

std::from_chars_result FloatFromChars(const char* first, const char* last, double& value, bool isFloat) {
  // strtod reads more than from_chars does: blanks and '+' in front, and hexadecimal after "0x".
  const char* body = first != last && *first == '-' ? first + 1 : first;
  if (body == last || !(std::isdigit(static_cast<unsigned char>(*body)) || *body == '.' || *body == 'i' ||
                        *body == 'I' || *body == 'n' || *body == 'N')) {
    return {first, std::errc::invalid_argument};
  }
  std::string text(first, last);
  // "0x1F" is cut to "0", so the result is 0 and reading stops at the 'x'.
  if (body + 1 < last && body[0] == '0' && (body[1] == 'x' || body[1] == 'X')) text.resize(static_cast<std::size_t>(body + 1 - first));
  // strtod sets errno on a range error but does not clear it on success, so an old value would be
  // mistaken for a new error.
  errno = 0;
  char* end = nullptr;
  const double read = isFloat ? static_cast<double>(std::strtof(text.c_str(), &end)) : std::strtod(text.c_str(), &end);
  if (end == text.c_str()) return {first, std::errc::invalid_argument};
  const char* stop = first + (end - text.c_str());
  // ERANGE can also come with a tiny but usable number; only overflow to infinity or underflow to
  // zero is refused, with `value` left alone.
  if (errno == ERANGE && (std::isinf(read) || read == 0.0)) return {stop, std::errc::result_out_of_range};
  value = read;
  return {stop, std::errc()};
}

}  // namespace engine::detail

#pragma once

#include <charconv>
#include <system_error>
#include <type_traits>

namespace engine {

// std::to_chars and std::from_chars for every arithmetic type, with the standard's results: the
// shortest text that reads back as the same number, and no locale, no leading '+' or blanks when reading.
// Some standard libraries (the browser build's) have them for integers only; there the floating-point
// ones are built on the C library's printf and strtod, checked for the round trip.
namespace detail {
std::to_chars_result FloatToChars(char* first, char* last, double value, bool isFloat, bool scientific);
std::from_chars_result FloatFromChars(const char* first, const char* last, double& value, bool isFloat);
}  // namespace detail

template <class Number>
std::to_chars_result ToChars(char* first, char* last, Number value) {
#if defined(__cpp_lib_to_chars)
  return std::to_chars(first, last, value);
#else
  if constexpr (std::is_floating_point_v<Number>) {
    return detail::FloatToChars(first, last, static_cast<double>(value), std::is_same_v<Number, float>, false);
  } else {
    return std::to_chars(first, last, value);
  }
#endif
}

// The shortest round-trip digits in the scientific form ("1.5e-05").
template <class Number>
  requires std::is_floating_point_v<Number>
std::to_chars_result ToCharsScientific(char* first, char* last, Number value) {
#if defined(__cpp_lib_to_chars)
  return std::to_chars(first, last, value, std::chars_format::scientific);
#else
  return detail::FloatToChars(first, last, static_cast<double>(value), std::is_same_v<Number, float>, true);
#endif
}

template <class Number>
std::from_chars_result FromChars(const char* first, const char* last, Number& value) {
#if defined(__cpp_lib_to_chars)
  return std::from_chars(first, last, value);
#else
  if constexpr (std::is_floating_point_v<Number>) {
    double read = 0.0;
    const std::from_chars_result result = detail::FloatFromChars(first, last, read, std::is_same_v<Number, float>);
    if (result.ec == std::errc()) value = static_cast<Number>(read);
    return result;
  } else {
    return std::from_chars(first, last, value);
  }
#endif
}

}  // namespace engine

/*
 * Writes a double straight into the object's own buffer and records the length, which alone marks
 * the end because no terminator is stored. Non-finite values get fixed words.
 */
#include "utils/double_text.h"

#include <charconv>
#include <cmath>

namespace Utils {

DoubleText::DoubleText(double value) {
  if (std::isnan(value)) {
    _length = 3;
    _buffer[0] = 'N', _buffer[1] = 'a', _buffer[2] = 'N';
    return;
  }
  if (std::isinf(value)) {
    const std::string_view text = value > 0 ? "Infinity" : "-Infinity";
    text.copy(_buffer, text.size());
    _length = static_cast<int>(text.size());
    return;
  }
  if (value == 0.0) value = 0.0;  // no "-0"
  const double magnitude = std::abs(value);
  // These bounds also keep fixed notation short enough for the buffer: 1e300 would need 301
  // characters.
  const bool exponent = magnitude >= 1e15 || (magnitude != 0.0 && magnitude < 1e-4);
  const auto result = std::to_chars(_buffer, _buffer + sizeof(_buffer), value,
                                    exponent ? std::chars_format::scientific : std::chars_format::fixed);
  _length = static_cast<int>(result.ptr - _buffer);
  for (int i = 0; i < _length; ++i) {
    if (_buffer[i] == 'e') _buffer[i] = 'E';
  }
}

}  // namespace Utils

#include "utils/number_text.h"
#include "engine/core/number_chars.h"

#include <charconv>
#include <cmath>

namespace Utils::Utils {

namespace {

// The shortest decimal text that reads back as the same float (12.3f → "12.3", 1.23f → "1.23").
std::string WithSuffix(float value, char suffix) {
  char buffer[32];
  const auto result = engine::ToChars(buffer, buffer + sizeof(buffer) - 1, value);
  *result.ptr = suffix;
  return std::string(buffer, result.ptr + 1);
}

// floor(number ÷ divisor × scale) ÷ scale, every step in single precision.
float CutTo(int number, float divisor, float scale) {
  return std::floor(static_cast<float>(number) / divisor * scale) / scale;
}

}  // namespace

std::string NumberToString(int number) {
  if (number >= 10'000'000) return WithSuffix(CutTo(number, 1'000'000.0f, 10.0f), 'M');
  if (number >= 1'000'000) return WithSuffix(CutTo(number, 1'000'000.0f, 100.0f), 'M');
  if (number >= 100'000) return WithSuffix(std::floor(static_cast<float>(number) / 1000.0f), 'K');
  if (number >= 10'000) return WithSuffix(CutTo(number, 1000.0f, 10.0f), 'K');
  if (number >= 1000) return WithSuffix(CutTo(number, 1000.0f, 100.0f), 'K');
  return std::to_string(number);
}

}  // namespace Utils::Utils

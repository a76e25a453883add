/*
 * Decodes UTF-8 one sequence at a time to validate, repair or count text. A single decoder
 * measures the sequence at a given offset and returns 0 for a malformed one. The public functions
 * walk the text with it and step on by the length it gives, so they agree on what counts as
 * malformed.
 */
#include "engine/ui/utf8.h"

#include <cstdint>

namespace engine::ui {
namespace {

// Length of the well-formed sequence starting at `at`, or 0 when it is malformed.
std::size_t SequenceLength(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
  const std::uint8_t lead = byte(at);
  if (lead < 0x80) return 1;
  std::size_t length;
  std::uint32_t codePoint;
  if ((lead & 0xE0) == 0xC0) {
    length = 2;
    codePoint = lead & 0x1Fu;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    codePoint = lead & 0x0Fu;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    codePoint = lead & 0x07u;
  } else {
    return 0;
  }
  // Must come before the loop, which reads the continuation bytes without a bounds check.
  if (at + length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    const std::uint8_t continuation = byte(at + i);
    if ((continuation & 0xC0) != 0x80) return 0;
    codePoint = (codePoint << 6) | (continuation & 0x3Fu);
  }
  // Indexed by length, this refuses overlong forms: C0 AF decodes to 0x2F in two bytes, below
  // 0x80, so it yields 0.
  constexpr std::uint32_t Smallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (codePoint < Smallest[length] || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
    return 0;
  }
  return length;
}

}  // namespace

bool IsValidUtf8(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = SequenceLength(text, at);
    if (length == 0) return false;
    at += length;
  }
  return true;
}

std::string SanitizeUtf8(std::string text) {
  if (IsValidUtf8(text)) return text;
  std::string clean;
  clean.reserve(text.size() + 8);
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = SequenceLength(text, at);
    if (length == 0) {
      clean += "\xEF\xBF\xBD";
      // Skips one byte only, so that a valid character right after a broken one survives: E2 82 41
      // becomes two replacements and then "A".
      ++at;
    } else {
      clean.append(text, at, length);
      at += length;
    }
  }
  return clean;
}

std::size_t CountCodePoints(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t at = 0; at < text.size(); ++count) {
    const std::size_t length = SequenceLength(text, at);
    at += length == 0 ? 1 : length;
  }
  return count;
}

}  // namespace engine::ui

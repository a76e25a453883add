/*
 * Turns arbitrary text into forms that a notification or a service manager command can carry.
 * PlainNotificationText walks its input one UTF-8 sequence at a time, asking Utf8SequenceLength
 * about each; NotificationBodyText escapes that result for markup, and ServiceManagerArgument is a
 * separate step for callers to apply last. Nothing is kept between calls.
 */
#include "engine/backends/desktop/notification_text.h"

namespace engine {

namespace {

// The length of the UTF-8 sequence that starts at text[at], or 0 when it is not a valid one (overlong
// forms, surrogates and code points past U+10FFFF included).
std::size_t Utf8SequenceLength(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  unsigned int codePoint = 0;
  // C0 and C1 could only begin overlong two-byte forms, and 80 to BF are continuation bytes, so
  // none of them counts as a lead.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    codePoint = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    codePoint = lead & 0x0Fu;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    codePoint = lead & 0x07u;
  } else {
    return 0;
  }
  if (at + length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0u) != 0x80u) return 0;
    codePoint = (codePoint << 6) | (byte(at + i) & 0x3Fu);
  }
  // Indexed by length: the smallest code point that needs that many bytes. E0 80 80 decodes to 0,
  // which is below 0x800, so it is refused as overlong.
  const unsigned int smallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (codePoint < smallest[length] || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) return 0;
  return length;
}

}  // namespace

std::string PlainNotificationText(std::string_view text, std::size_t maxBytes) {
  std::string plain;
  plain.reserve(text.size() < maxBytes ? text.size() : maxBytes);
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = Utf8SequenceLength(text, at);
    const std::size_t written = length == 0 ? 1 : length;
    // Tested before writing, so a character goes in whole or the text ends: with 511 of 512 bytes
    // used, a two-byte character and all after it are dropped.
    if (plain.size() + written > maxBytes) break;
    if (length == 0) {
      plain.push_back('?');
      at += 1;
    } else if (length == 1) {
      const unsigned char c = static_cast<unsigned char>(text[at]);
      plain.push_back(c < 0x20 || c == 0x7F ? ' ' : static_cast<char>(c));
      at += 1;
    } else {
      plain.append(text.substr(at, length));
      at += length;
    }
  }
  return plain;
}

std::string NotificationBodyText(std::string_view text) {
  // The byte limit applies before escaping, so the body can be longer: 512 ampersands become 2560
  // bytes.
  const std::string plain = PlainNotificationText(text);
  std::string body;
  body.reserve(plain.size());
  for (const char c : plain) {
    switch (c) {
      case '&':
        body += "&amp;";
        break;
      case '<':
        body += "&lt;";
        break;
      case '>':
        body += "&gt;";
        break;
      default:
        body.push_back(c);
    }
  }
  return body;
}

std::string ServiceManagerArgument(std::string_view text) {
  std::string argument;
  argument.reserve(text.size());
  for (const char c : text) {
    if (c == '$') argument.push_back('$');
    argument.push_back(c);
  }
  return argument;
}

}  // namespace engine

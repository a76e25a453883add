#pragma once

#include <string>
#include <string_view>

namespace engine::ui {

// Whether the bytes are well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool IsValidUtf8(std::string_view text);
// The text with every malformed sequence replaced by U+FFFD, so a renderer only ever sees valid UTF-8.
std::string SanitizeUtf8(std::string text);
// Code points in well-formed UTF-8 text (malformed bytes count one each).
std::size_t CountCodePoints(std::string_view text);

}  // namespace engine::ui

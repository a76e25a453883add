#pragma once

#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/ui/graphic.h"

namespace engine::ui {

enum class TextAlignment {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

// A line of text drawn in its object's rectangle. The string is UTF-8 and may hold any character the
// font has ("Kᵗʰ" included); malformed bytes are replaced by U+FFFD when the text is set.
class Text final : public ComponentOf<Text, Graphic> {
 public:
  Text() = default;
  explicit Text(std::string text) { SetText(std::move(text)); }

  const std::string& GetText() const { return _text; }
  void SetText(std::string text);

  // In canvas units (the renderer gets pixels).
  float FontSize() const { return _fontSize; }
  void SetFontSize(float size) { _fontSize = size; }
  TextAlignment Alignment() const { return _alignment; }
  void SetAlignment(TextAlignment alignment) { _alignment = alignment; }

 private:
  std::string _text;
  float _fontSize = 40.f;
  TextAlignment _alignment = TextAlignment::MiddleCenter;
};

}  // namespace engine::ui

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
  // A dark rim around the letters, so a number reads over a bright or busy picture; in canvas units,
  // 0 (the default) for none. Its colour's alpha follows the text's.
  float OutlineWidth() const { return _outlineWidth; }
  Color OutlineColor() const { return _outlineColor; }
  void SetOutline(float width, Color color) {
    _outlineWidth = width > 0.f ? width : 0.f;
    _outlineColor = color;
  }

 private:
  std::string _text;
  float _fontSize = 40.f;
  TextAlignment _alignment = TextAlignment::MiddleCenter;
  float _outlineWidth = 0.f;
  Color _outlineColor{0.09f, 0.08f, 0.14f, 1.f};
};

}  // namespace engine::ui

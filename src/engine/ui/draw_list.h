#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/color.h"
#include "engine/ui/image.h"
#include "engine/ui/rect.h"
#include "engine/ui/text.h"

namespace engine::ui {

class Graphic;

enum class DrawKind : std::uint8_t {
  Rectangle,  // an image without a sprite: a flat colour
  Image,      // a sprite, possibly filled
  Text,
};

// One thing to draw, in final screen pixels (origin bottom-left, y up; Rect::FlippedY for top-left
// layers). Strings are views into the components and stay valid until the UI tree changes: draw the
// list in the frame it was built.
struct DrawCommand {
  DrawKind kind = DrawKind::Rectangle;
  Rect rect;
  // Where drawing is allowed, when a mask above the element clips it.
  Rect clipRect;
  bool clipped = false;
  // The graphic's colour, its alpha multiplied by the canvas groups above it.
  Color color;
  std::string_view sprite;
  ImageType imageType = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  float fillAmount = 1.f;
  bool fillClockwise = true;
  std::string_view text;
  float fontSize = 0.f;  // pixels
  TextAlignment alignment = TextAlignment::MiddleCenter;
  float outlineWidth = 0.f;  // pixels; 0 for none
  Color outlineColor;        // its alpha already multiplied like the text's
  const Graphic* graphic = nullptr;

  // The part of `rect` a horizontally or vertically filled image covers (the whole rect otherwise).
  Rect FilledRect() const;
};

// Everything the canvases draw this frame, back to front: canvases by sorting order, then each tree
// parent before children, siblings in order. Fully transparent, disabled and inactive graphics are left
// out.
struct DrawList {
  glm::vec2 screenSize{0.f};
  std::vector<DrawCommand> commands;
};

}  // namespace engine::ui

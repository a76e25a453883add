#pragma once

#include <algorithm>

#include <glm/glm.hpp>

namespace engine::ui {

// An axis-aligned rectangle by its lower-left and upper-right corners, y up: in canvas units for layout,
// in screen pixels (origin at the bottom-left corner of the window) for drawing and hits.
struct Rect {
  glm::vec2 min{0.f};
  glm::vec2 max{0.f};

  float Width() const { return max.x - min.x; }
  float Height() const { return max.y - min.y; }
  glm::vec2 Size() const { return max - min; }
  glm::vec2 Center() const { return (min + max) * 0.5f; }
  bool Contains(glm::vec2 point) const {
    return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
  }
  // The overlap of two rectangles; empty (zero size) when they do not meet.
  Rect Intersect(const Rect& other) const {
    Rect result{glm::max(min, other.min), glm::min(max, other.max)};
    result.max = glm::max(result.max, result.min);
    return result;
  }
  // The same rectangle with y measured down from the top of a screen `screenHeight` pixels high, for
  // drawing layers whose origin is the top-left corner.
  Rect FlippedY(float screenHeight) const {
    return Rect{{min.x, screenHeight - max.y}, {max.x, screenHeight - min.y}};
  }

  friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace engine::ui
